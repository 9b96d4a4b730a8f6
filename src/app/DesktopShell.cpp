#include "app/DesktopShell.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/ScreenRenderer.h"
#include "app/Screenshots.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::app {

namespace {

// How long an idle shell waits for an event before stepping a frame anyway,
// so that timers measured in frame time (count-downs, polls) keep running.
constexpr int kIdleWaitMs = 100;
constexpr int kFrameMs = 16;
// One wheel notch scrolls this share of a scroll view's range.
constexpr float kWheelStep = 0.08f;

struct SdlVideo {
    SdlVideo() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw render::RenderError(std::string("cannot open a window: ") + SDL_GetError());
    }
    ~SdlVideo() { SDL_Quit(); }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class Shell {
public:
    Shell(const WindowGeometry& geometry, const std::string& fontFile, ShellTarget target)
        : geometry_(geometry), target_(std::move(target)) {
        window_.reset(SDL_CreateWindow("Zephyl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, geometry.width,
                                       geometry.height, SDL_WINDOW_SHOWN));
        if (!window_) throw render::RenderError(std::string("cannot open a window: ") + SDL_GetError());
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!sdl_) sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!sdl_) throw render::RenderError(std::string("cannot draw into the window: ") + SDL_GetError());
        geometry.ApplyTo(target_.engine.Services());
        screen_ = std::make_unique<ScreenRenderer>(target_.ui, sdl_.get(), Size(), fontFile);
        target_.screenshots.UseRenderer(screen_.get());
        drawStage_ = target_.engine.AddStage(engine::Engine::Stage::Draw, [this](float) {
            screen_->Draw();
            SDL_RenderPresent(sdl_.get());
        });
        SDL_StartTextInput();
    }

    ~Shell() {
        target_.engine.RemoveStage(drawStage_);
        SDL_StopTextInput();
        target_.screenshots.UseRenderer(nullptr);
    }

    int Run() {
        engine::RealClock clock;
        engine::Engine& engine = target_.engine;
        while (!quit_ && !engine.Services().QuitRequested()) {
            const bool busy = engine.Changed() || engine.GetTweens().Count() > 0;
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, busy ? 0 : kIdleWaitMs)) {
                Handle(event);
                while (SDL_PollEvent(&event)) Handle(event);
            }
            const Uint64 started = SDL_GetTicks64();
            engine.Step(clock.NextFrameDelta());
            if (busy) {
                const Uint64 spent = SDL_GetTicks64() - started;
                if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
            }
        }
        return 0;
    }

private:
    engine::Vec2 Size() const {
        return {static_cast<float>(geometry_.width), static_cast<float>(geometry_.height)};
    }
    // Window pixels count from the top; the UI's screen from the bottom.
    engine::Vec2 ScreenPoint(int x, int y) const {
        return {static_cast<float>(x), static_cast<float>(geometry_.height - y)};
    }

    void Handle(const SDL_Event& event) {
        ui::InputSystem& input = target_.ui.Input();
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) input.PointerDown(ScreenPoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK) input.PointerMove(ScreenPoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) input.PointerUp(ScreenPoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL: Scroll(event.wheel.y); break;
            case SDL_TEXTINPUT: input.EnterText(event.text.text); break;
            case SDL_KEYDOWN: Key(event.key.keysym); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) target_.engine.SetApplicationPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    target_.engine.SetApplicationPaused(false);
                    PullClipboard();
                }
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) target_.engine.MarkChanged();
                break;
            default: break;
        }
    }

    void Key(const SDL_Keysym& key) {
        ui::InputSystem& input = target_.ui.Input();
        if (key.sym == SDLK_BACKSPACE) input.PressKey(ui::Key::Backspace);
        if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) input.PressKey(ui::Key::Enter);
        // Escape is the phone's back gesture on the first screen: leaving the app.
        if (key.sym == SDLK_ESCAPE) quit_ = true;
        if ((key.mod & KMOD_CTRL) && key.sym == SDLK_v) PullClipboard();
        if ((key.mod & KMOD_CTRL) && key.sym == SDLK_c) PushClipboard();
    }

    // The scroll view under the mouse moves by a share of its range.
    void Scroll(int notches) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        engine::Element* hit = target_.ui.Drawing().HitTest(ScreenPoint(x, y));
        for (engine::Element* e = hit; e; e = e->Parent()) {
            if (auto* scroll = e->GetComponent<ui::ScrollRect>()) {
                engine::Vec2 p = scroll->NormalizedPosition();
                p.y = std::clamp(p.y + kWheelStep * static_cast<float>(notches), 0.0f, 1.0f);
                scroll->SetNormalizedPosition(p);
                return;
            }
        }
    }

    // The desktop's clipboard and the simulated host's stand for one another.
    void PullClipboard() {
        if (!target_.writeHostClipboard || !SDL_HasClipboardText()) return;
        char* text = SDL_GetClipboardText();
        target_.writeHostClipboard(text ? text : "");
        SDL_free(text);
    }
    void PushClipboard() {
        if (target_.readHostClipboard) SDL_SetClipboardText(target_.readHostClipboard().c_str());
    }

    WindowGeometry geometry_;
    ShellTarget target_;
    SdlVideo video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdl_;
    std::unique_ptr<ScreenRenderer> screen_;
    std::uint64_t drawStage_ = 0;
    bool quit_ = false;
};

}  // namespace

int RunDesktopShell(const WindowGeometry& geometry, const std::string& fontFile, ShellTarget target) {
    try {
        Shell shell(geometry, fontFile, std::move(target));
        return shell.Run();
    } catch (const render::RenderError& e) {
        std::cerr << "zephyl: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zephyl::app
