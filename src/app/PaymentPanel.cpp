/*
 * Draws and operates the simulated payment sheet over the app's window. Watch notices a new
 * hand-off and opens the sheet with its plan, Draw paints it and stores the button rectangles, and
 * Click tests those rectangles to pay or close. The sheet is open exactly while shown_ has a
 * value, and its paid flag and problem text decide what Draw shows and what the confirm button
 * does. Because Click relies on the last Draw, the sheet must be redrawn after each change before
 * the next click is judged.
 */
#include "app/PaymentPanel.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "app/DevServerCalls.h"
#include "app/HandOffSummary.h"
#include "core/Settings.h"
#include "host/SimulatedHost.h"
#include "platform/render/FontLibrary.h"

namespace zephyl::app {

namespace {

// The sheet is the shell's, drawn in window pixels for a window of about this width.
constexpr float kDesignWidth = 450.0f;
constexpr SDL_Color kSheet{255, 255, 255, 255};
constexpr SDL_Color kInk{31, 32, 51, 255};
constexpr SDL_Color kMuted{112, 113, 138, 255};
constexpr SDL_Color kAccent{100, 106, 254, 255};
constexpr SDL_Color kQuiet{228, 228, 238, 255};
constexpr SDL_Color kRefused{214, 58, 58, 255};

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
}

bool Inside(const SDL_Rect& rect, int x, int y) {
    // The right and bottom edges lie outside the rectangle, and an empty rectangle contains no
    // point; Draw uses the latter to switch off the cancel button.
    const SDL_Point point{x, y};
    return SDL_PointInRect(&point, &rect) == SDL_TRUE;
}

}  // namespace

bool PaymentPanel::Watch(const host::SimulatedHost& host, const Settings& settings) {
    const auto& handOffs = host.PaymentHandOffs();
    // A changed count is the sign of a new hand-off, so closing the sheet does not bring the same
    // one back.
    if (handOffs.size() == seen_) return false;
    seen_ = handOffs.size();
    // Only the newest is shown: if the count goes from 1 to 3 between two calls, the second is
    // skipped. It also replaces a sheet that is still open.
    const auto& handOff = handOffs.back();
    // Waits for the development server. Without a plan the sheet still opens, and Draw leaves out
    // the title and price.
    shown_ = Shown{handOff.method, handOff.argument,
                   PlanOfHandOff(settings, handOff.method, handOff.argument), "", false};
    return true;
}

bool PaymentPanel::Click(int x, int y, const Settings& settings) {
    if (!shown_) return false;
    if (Inside(cancel_, x, y)) return Cancel();
    // A click beside the buttons answers false and changes nothing, so it does not close the
    // sheet.
    if (!Inside(confirm_, x, y)) return false;
    // Once paid, the one button closes the sheet.
    if (shown_->paid) return Cancel();
    // Waits for the server as well. An empty answer means paid; any other text stays on the open
    // sheet, and confirming again makes a new attempt that overwrites it.
    shown_->problem = PayHandOff(settings, shown_->method, shown_->argument);
    shown_->paid = shown_->problem.empty();
    return true;
}

bool PaymentPanel::Cancel() {
    if (!shown_) return false;
    shown_.reset();
    return true;
}

int PaymentPanel::Text(SDL_Renderer* renderer, int pixels, const std::string& text, SDL_Color color,
                       int x, int y, int wrapWidth) {
    // Answers the height drawn, so callers can stack texts by adding it to y. Empty text, or text
    // that cannot be rendered, takes no room.
    if (text.empty()) return 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(fonts_.AtSize(pixels), text.c_str(),
                                                          color, static_cast<Uint32>(wrapWidth));
    if (!surface) return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const SDL_Rect place{x, y, surface->w, surface->h};
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
    return place.h;
}

void PaymentPanel::Draw(SDL_Renderer* renderer, int width, int height) {
    if (!shown_) return;
    const float scale = static_cast<float>(width) / kDesignWidth;
    // Converts design units to window pixels, rounded to the nearest: in a window 900 wide the
    // scale is 2 and 24 units become 48 pixels; at 300 wide, 4 units become 3.
    const auto px = [scale](float units) { return static_cast<int>(units * scale + 0.5f); };
    const HandOffSummary summary = SummariseHandOff(shown_->method, shown_->argument);

    // Needed for the half-transparent black that dims the app behind the sheet; without blending
    // its alpha would have no effect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Fill(renderer, {0, 0, width, height}, {0, 0, 0, 128});
    // The sheet stands on the bottom edge and is never taller than the window: at 450 by 800 it
    // starts at 330, at 450 by 400 it starts at 0.
    const int sheetTop = height - std::min(height, px(470));
    Fill(renderer, {0, sheetTop, width, height - sheetTop}, kSheet);
    Fill(renderer, {width / 2 - px(20), sheetTop + px(8), px(40), px(4)}, kQuiet);

    const int margin = px(24);
    const int textWidth = width - 2 * margin;
    int y = sheetTop + px(28);
    y += Text(renderer, px(20), "模拟支付 · " + summary.payApp, kInk, margin, y, textWidth);
    y += px(4);
    if (shown_->plan) {
        y += Text(renderer, px(16), shown_->plan->title + "  ·  " + shown_->plan->showPrice, kInk,
                  margin, y, textWidth);
        y += Text(renderer, px(26), "¥" + shown_->plan->price, kAccent, margin, y, textWidth);
        y += px(4);
    }
    y += Text(renderer, px(12), "开发用的支付应用：确认后，开发服务器的模拟支付记为已付款", kMuted,
              margin, y, textWidth);
    y += px(14);
    Fill(renderer, {margin, y, textWidth, 1}, kQuiet);
    y += px(12);

    const int buttonsTop = height - px(24) - px(48);
    // The parameter lines end 48 units above the buttons, which keeps a strip free for the refusal
    // or success text. At 450 by 800 the buttons start at 728 and the lines stop at 680.
    const SDL_Rect lines{0, y, width, buttonsTop - px(48) - y};
    SDL_RenderSetClipRect(renderer, &lines);
    for (const std::string& line : summary.lines) {
        y += Text(renderer, px(13), line, kInk, margin, y, textWidth) + px(6);
        // What follows would be clipped away entirely, so rendering it would be wasted work.
        if (y > lines.y + lines.h) break;
    }
    // The clip must be lifted here, or the buttons and the text above them, which lie below the
    // clipped area, would not appear.
    SDL_RenderSetClipRect(renderer, nullptr);
    const auto centred = [&](const SDL_Rect& button, int size, const char* label, SDL_Color color) {
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts_.AtSize(size), label, &w, &h);
        Text(renderer, size, label, color, button.x + (button.w - w) / 2,
             button.y + (button.h - h) / 2, button.w);
    };
    if (shown_->paid) {
        // Paid: the result stays until the user closes the sheet with its one button.
        centred({margin, buttonsTop - px(44), textWidth, px(36)}, px(20), "支付成功", kAccent);
        // An empty rectangle cannot be hit, so the place of the old cancel button now belongs to
        // the wide confirm button, which Click treats as closing once paid.
        cancel_ = {};
        confirm_ = {margin, buttonsTop, textWidth, px(48)};
        Fill(renderer, confirm_, kAccent);
        centred(confirm_, px(17), "完成", {255, 255, 255, 255});
        return;
    }
    // Before any attempt the problem is empty and this draws nothing.
    Text(renderer, px(13), shown_->problem, kRefused, margin, buttonsTop - px(30), textWidth);

    const int gap = px(12);
    // The two buttons and the gap share the text width: at 450 wide that is 402, so each button is
    // 195 wide, the second starting at 231 and ending at the margin, 426.
    const int buttonWidth = (textWidth - gap) / 2;
    cancel_ = {margin, buttonsTop, buttonWidth, px(48)};
    confirm_ = {margin + buttonWidth + gap, buttonsTop, buttonWidth, px(48)};
    Fill(renderer, cancel_, kQuiet);
    Fill(renderer, confirm_, kAccent);
    centred(cancel_, px(17), "取消", kInk);
    centred(confirm_, px(17), "确认支付", {255, 255, 255, 255});
}

}  // namespace zephyl::app
