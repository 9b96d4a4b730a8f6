#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::ui {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;  // one unit a pixel

class WebViewDrawTest : public testing_support::UiFixture {
protected:
    WebViewDrawTest() { ui.SetWebEngine(&html); }

    static bool Inked(const std::vector<std::uint8_t>& rgba, int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4 + 1] < 128;
    }
    static std::vector<int> InkedRows(const std::vector<std::uint8_t>& rgba) {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Inked(rgba, x, y)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    // The inked pixels' mean column in the top and in the bottom third of the rows that have ink,
    // among the rows [from, to).
    struct Lean {
        float top = 0, bottom = 0;
    };
    static Lean LeanOf(const std::vector<std::uint8_t>& rgba, int from, int to) {
        std::vector<std::pair<int, int>> inked;  // row, column
        for (int y = from; y < to; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Inked(rgba, x, y)) inked.emplace_back(y, x);
        if (inked.empty()) return {};
        const int first = inked.front().first, last = inked.back().first;
        const int third = (last - first) / 3;
        Lean lean;
        int top = 0, bottom = 0;
        for (const auto& [y, x] : inked) {
            if (y <= first + third) {
                lean.top += static_cast<float>(x);
                ++top;
            } else if (y >= last - third) {
                lean.bottom += static_cast<float>(x);
                ++bottom;
            }
        }
        lean.top /= static_cast<float>(std::max(top, 1));
        lean.bottom /= static_cast<float>(std::max(bottom, 1));
        return lean;
    }

    // The pixels of the screen with `html` in an 800 × 400 web view in its middle; none when
    // they cannot be read.
    std::vector<std::uint8_t> Drawn(const std::string& document) {
        engine::Element& web = Box(canvas, "web", {800, 400});
        WebView& view = web.AddComponent<WebView>();
        Step();
        view.LoadHtml(document);
        Step(2);
        ui.RebuildMeshes();
        renderer.Draw({kWidth, kHeight}, {255, 255, 255, 255});
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        if (SDL_RenderReadPixels(target.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                 kWidth * 4) != 0)
            rgba.clear();
        return rgba;
    }

    webview::HtmlEngine html{render::FontLibrary::OpenDefaultOfItsOwn("")};
    render::OffscreenTarget target{kWidth, kHeight};
    render::Renderer renderer{target.Renderer(), ui, render::FontLibrary::OpenDefault("")};
};

// Italic words lean in the picture too, not only in their mesh: their glyphs cannot be copied
// from the atlas as upright rectangles.
TEST_F(WebViewDrawTest, AnItalicWordLeansAndAnUprightOneStands) {
    const std::vector<std::uint8_t> rgba = Drawn("<h1>I</h1><h1><i>I</i></h1>");
    ASSERT_FALSE(rgba.empty());
    // The two headings are alike in height, so the middle of the inked rows is between them.
    const std::vector<int> rows = InkedRows(rgba);
    ASSERT_FALSE(rows.empty());
    const int between = (rows.front() + rows.back()) / 2;
    const Lean upright = LeanOf(rgba, 0, between);
    const Lean italic = LeanOf(rgba, between, kHeight);
    ASSERT_GT(upright.top, 0);
    ASSERT_GT(italic.top, 0);
    EXPECT_NEAR(upright.top, upright.bottom, 1.0f);
    EXPECT_GT(italic.top - italic.bottom, 4.0f);
}

// Emoji keep their colours in a page of dark text: the glyphs are not tinted with the text's
// colour.
TEST_F(WebViewDrawTest, EmojiAreDrawnInTheirOwnColours) {
    const std::vector<std::uint8_t> rgba =
        Drawn("<p style='font-size:40px'>表情：😊❤️🌹</p>");
    ASSERT_FALSE(rgba.empty());
    std::size_t red = 0, yellow = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        red += r > 180 && g < 90 && b < 90;
        yellow += r > 200 && g > 150 && b < 80;
    }
    EXPECT_GT(red, 200u) << "the heart and the rose";
    EXPECT_GT(yellow, 200u) << "the smiling face";
}

}  // namespace
}  // namespace zephyl::ui
