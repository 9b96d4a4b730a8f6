#include "app/DesktopShell.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/EditingKeys.h"
#include "app/PaymentPanel.h"
#include "app/ScreenRenderer.h"
#include "app/Screenshots.h"
#include "app/WebViews.h"
#include "app/WindowIcon.h"
#include "app/WindowTitle.h"
#include "bridge/HostMethods.h"
#include "host/SimulatedHost.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FreedMemory.h"
#include "platform/engine/OffLoop.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/ScreenText.h"
#include "platform/render/SdlClipboard.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebDocument.h"
#include "platform/ui/WebView.h"
#include "screenmanager/UIManager.h"

namespace zephyl::app {

namespace {

// How long an idle shell waits for an event before stepping a frame anyway,
// so that timers measured in frame time (count-downs, polls) keep running.
constexpr int kIdleWaitMs = 100;
constexpr const char* kWindowTitle = "Zephyl键盘";
constexpr int kFrameMs = 16;
// One wheel notch moves a scroll view's content this far (about a card or three lines),
// whatever its length: a share of the range would cross hundreds of items of a long list.
constexpr float kWheelUnits = 240;
// A web view moves by this much of its own space per notch, as a browser scrolls three lines.
constexpr float kWheelPixels = 180;

struct SdlVideo {
    SdlVideo() {
        // An input method's composition arrives whole, however long, rather than cut at 32 bytes.
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw render::RenderError(std::string("cannot open a window: ") + SDL_GetError());
    }
    ~SdlVideo() { SDL_Quit(); }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The window and its renderer, made before the app is attached to them: they need nothing of it,
// so the runtime starts meanwhile (RunDesktopApp).
struct DesktopWindow {
    DesktopWindow(const WindowGeometry& geometry, const std::string& assetsDir) {
        // Hidden until the first frame is drawn, so the desktop never shows an empty window.
        window.reset(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      geometry.width, geometry.height,
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
        if (!window)
            throw render::RenderError(std::string("cannot open a window: ") + SDL_GetError());
        iconProblem = SetWindowIcon(window.get(), assetsDir);
        renderer.reset(SDL_CreateRenderer(window.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer)
            throw render::RenderError(std::string("cannot draw into the window: ") +
                                      SDL_GetError());
    }

    SdlVideo video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    // Logged once the app's log exists; empty when the icon was set.
    std::string iconProblem;
};

class Shell {
public:
    Shell(const WindowGeometry& geometry, const AppOptions& options,
          std::unique_ptr<DesktopWindow> desktop, AppRuntime& runtime, Screenshots& screenshots,
          std::unique_ptr<render::ScreenText> firstScreen)
        : geometry_(geometry),
          firstScreen_(std::move(firstScreen)),
          fontFile_(options.fontFile),
          runtime_(runtime),
          screenshots_(screenshots),
          desktop_(std::move(desktop)),
          window_(desktop_->window.get()),
          sdl_(desktop_->renderer.get()) {
        if (!desktop_->iconProblem.empty()) runtime_.Engine().Log().Warning(desktop_->iconProblem);
        // Opened before the app's renderer, so the font library stays started for both.
        panelFonts_ = render::FontLibrary::OpenDefault(fontFile_);
        panel_ = std::make_unique<PaymentPanel>(*panelFonts_);
        runtime_.AddEngineSetup(
            [this, alive = std::weak_ptr<char>(alive_)](engine::Engine& engine) {
                if (!alive.expired()) AttachTo(engine);
            });
        // Text input (and with it the input method) runs only while an input field has the focus.
        SDL_StopTextInput();
        // What the app copies is on the desktop's clipboard at once, for any other program.
        if (host::SimulatedHost* host = runtime_.SimulatedHost())
            host->onClipboardCopied = [](const std::string& text) {
                SDL_SetClipboardText(text.c_str());
            };
    }

    ~Shell() {
        if (host::SimulatedHost* host = runtime_.SimulatedHost()) host->onClipboardCopied = nullptr;
        runtime_.Engine().Services().LoopWaker()->Set(nullptr);
        engine::WakeWhenOffLoopWorkEnds({});
        runtime_.Engine().RemoveStage(drawStage_);
        screenshots_.UseRenderer(nullptr);
        SDL_StopTextInput();
    }

    int Run() {
        engine::RealClock clock;
        while (!quit_ && !runtime_.Engine().Services().QuitRequested()) {
            engine::Engine& engine = runtime_.Engine();
            const bool busy = engine.Changed() || engine.NextFrameRequested() ||
                              engine.GetTweens().Count() > 0 || runtime_.RequestsInFlight() > 0;
            // Idle, it sleeps until the next event, what the engine asked to be woken for, or its
            // next timer tick, whichever comes first.
            int wait = busy ? 0 : kIdleWaitMs;
            if (const double due = engine.NextWake() - engine.Time(); !busy && due < 1)
                wait = std::clamp(static_cast<int>(std::ceil(due * 1000)), 0, kIdleWaitMs);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, wait)) {
                HandleAndRelease(event);
                while (SDL_PollEvent(&event)) HandleAndRelease(event);
            }
            const Uint64 started = SDL_GetTicks64();
            engine.Step(clock.NextFrameDelta());
            FollowTextInput();
            if (std::exchange(pullClipboardAfterStep_, false)) PullClipboard();
            if (host::SimulatedHost* host = runtime_.SimulatedHost();
                host && panel_->Watch(*host, runtime_.GetSettings()))
                runtime_.Engine().MarkChanged();
            if (busy) {
                const Uint64 spent = SDL_GetTicks64() - started;
                // The rest of the frame, or until an answer comes: it is shown in the next frame,
                // not a frame later.
                const auto rest =
                    std::chrono::milliseconds(spent < kFrameMs ? kFrameMs - spent : 0);
                // Work finishing off the loop wakes it with an event, which ends this wait too.
                if (runtime_.RequestsInFlight() > 0)
                    runtime_.WaitForAnswer(rest);
                else if (rest.count() > 0 &&
                         SDL_WaitEventTimeout(&event, static_cast<int>(rest.count())))
                    HandleAndRelease(event);
            }
        }
        return 0;
    }

private:
    // Every engine of the app (a restart brings a new one) draws into the window.
    void AttachTo(engine::Engine& engine) {
        geometry_.ApplyTo(engine.Services());
        engine.Services().SetClipboard(std::make_unique<render::SdlClipboard>());
        ui::UiSystem& ui = ui::UiSystem::Of(engine);
        screenshots_.Attach(ui);
        // The first engine's texts were shaped as it started; a restart's are shaped here.
        screen_ =
            std::make_unique<ScreenRenderer>(ui, sdl_, Size(), fontFile_, std::move(firstScreen_));
        screenshots_.UseRenderer(screen_.get());
        // What a step made before the window existed has yet to be drawn.
        engine.MarkChanged();
        // A host's callback from another thread wakes the idle loop at once: an event of our own
        // ends its wait for events (SDL_PushEvent may be called from any thread).
        engine.Services().LoopWaker()->Set([] {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        });
        engine::WakeWhenOffLoopWorkEnds(engine.Services().LoopWaker());
        drawStage_ = engine.AddStage(engine::Engine::Stage::Draw, [this](float) {
            screen_->Draw();
            panel_->Draw(sdl_, geometry_.width, geometry_.height);
            SDL_RenderPresent(sdl_);
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) {
                // The first frame is out: memory counts for more than page faults from now on.
                engine::MapBigBlocksApart();
                SDL_ShowWindow(window_);
                // Mapping the window writes SDL's own titles and size hints again.
                SetWindowTitle(window_, kWindowTitle);
                SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
            }
        });
    }

    // A window the user resized: the screen the app sees follows (the safe-area insets stay), the
    // canvases scale the reference resolution into it, and drawing goes to a target of the size.
    void Resize(int width, int height) {
        if (width <= 0 || height <= 0 || (width == geometry_.width && height == geometry_.height))
            return;
        geometry_.width = width;
        geometry_.height = height;
        engine::Engine& engine = runtime_.Engine();
        geometry_.ApplyTo(engine.Services());
        screenshots_.UseRenderer(nullptr);
        // The old renderer lets go of the UI's text shaper as it goes, so it goes first.
        screen_.reset();
        screen_ = std::make_unique<ScreenRenderer>(Ui(), sdl_, Size(), fontFile_);
        screenshots_.UseRenderer(screen_.get());
        engine.MarkChanged();
    }

    engine::Vec2 Size() const {
        return {static_cast<float>(geometry_.width), static_cast<float>(geometry_.height)};
    }
    // Window pixels count from the top; the UI's screen from the bottom.
    engine::Vec2 ScreenPoint(int x, int y) const {
        return {static_cast<float>(x), static_cast<float>(geometry_.height - y)};
    }

    ui::UiSystem& Ui() { return ui::UiSystem::Of(runtime_.Engine()); }

    // The payment sheet, while open, is in front of the app and takes every click.
    bool HandledByPaymentPanel(const SDL_Event& event) {
        if (!panel_->IsOpen()) return false;
        switch (event.type) {
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    panel_->Click(event.button.x, event.button.y, runtime_.GetSettings()))
                    runtime_.Engine().MarkChanged();
                return true;
            case SDL_KEYDOWN:
                if (IsBackKey(event.key.keysym.sym, event.key.keysym.mod) && panel_->Cancel())
                    runtime_.Engine().MarkChanged();
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING:
                return true;
            default:
                return false;
        }
    }

    // The long composition's text is SDL's to free, whoever handled the event.
    void HandleAndRelease(SDL_Event& event) {
        Handle(event);
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    }

    // Text input runs while a field has the focus, and the input method's candidates stand by
    // its caret.
    void FollowTextInput() {
        const std::optional<engine::Rect> area = Ui().Input().TextInputArea();
        if (!area) {
            if (SDL_IsTextInputActive()) SDL_StopTextInput();
            textInputArea_.reset();
            return;
        }
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
        SDL_Rect rect{
            static_cast<int>(area->x),
            static_cast<int>(static_cast<float>(geometry_.height) - area->y - area->height),
            static_cast<int>(area->width + 0.5f), static_cast<int>(area->height + 0.5f)};
        if (textInputArea_ && SDL_RectEquals(&*textInputArea_, &rect)) return;
        textInputArea_ = rect;
        SDL_SetTextInputRect(&rect);
    }

    void Handle(const SDL_Event& event) {
        if (HandledByPaymentPanel(event)) return;
        ui::InputSystem& input = Ui().Input();
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const engine::Vec2 point = ScreenPoint(event.button.x, event.button.y);
                    input.PointerDown(point);
                    input.Post([this, point] { keyScrolled_ = ScrollTargetAt(point); });
                }
                if (event.button.button == SDL_BUTTON_MIDDLE)
                    input.PastePrimarySelection(ScreenPoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                Ui().Hover().MoveTo(ScreenPoint(event.motion.x, event.motion.y));
                if (event.motion.state & SDL_BUTTON_LMASK)
                    input.PointerMove(ScreenPoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp(ScreenPoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL:
                input.Post([this, point = PointerPoint(), notches = event.wheel.y] {
                    if (engine::Element* target = ScrollTargetAt(point)) Scroll(*target, notches);
                });
                break;
            case SDL_TEXTINPUT:
                input.EnterText(event.text.text);
                break;
            case SDL_TEXTEDITING:
                input.SetComposition(event.edit.text, event.edit.start);
                break;
            case SDL_TEXTEDITING_EXT:
                input.SetComposition(event.editExt.text ? event.editExt.text : "",
                                     event.editExt.start);
                break;
            case SDL_KEYDOWN:
                Key(event.key.keysym, event.key.repeat != 0);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    runtime_.Engine().SetApplicationPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    runtime_.Engine().SetApplicationPaused(false);
                    PullClipboard();
                }
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) runtime_.Engine().MarkChanged();
                if (event.window.event == SDL_WINDOWEVENT_LEAVE) Ui().Hover().Leave();
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Resize(event.window.data1, event.window.data2);
                break;
            default:
                break;
        }
    }

    void Key(const SDL_Keysym& key, bool repeated) {
        ui::InputSystem& input = Ui().Input();
        // The phone's back key acts on the front screen alone, once a press (held down, it would
        // close one screen after another); the app never leaves on a key, only when the window
        // closes.
        if (IsBackKey(key.sym, key.mod)) {
            if (repeated) return;
            runtime_.Engine().Contain("back key", [] { UIManager::instance->Back(); });
            runtime_.Engine().MarkChanged();
            return;
        }
        // Outside a field, Up and Down work the control the keyboard's focus is on while keys
        // are in use (a slider, a wheel, a list); else they move what the pointer is over as a
        // wheel notch does (a birthday wheel by one item), or else the scroll view last pressed
        // or scrolled, which keeps the keys as a focused control would. Decided in order with
        // the input before them: a press just before may have focused a field (which has no use
        // for them) or a wheel.
        if (key.sym == SDLK_UP || key.sym == SDLK_DOWN) {
            input.Post([this, up = key.sym == SDLK_UP, point = PointerPoint()] {
                if (Ui().Input().Focused()) return;
                if (Ui().Focus().PressKey(up ? ui::Key::Up : ui::Key::Down)) return;
                engine::Element* target = ScrollTargetAt(point);
                if (!target && keyScrolled_.Get() && keyScrolled_->ActiveInHierarchy())
                    target = keyScrolled_.Get();
                if (target) Scroll(*target, up ? 1 : -1);
            });
            runtime_.Engine().MarkChanged();
            return;
        }
        const std::optional<EditingKey> editing = EditingKeyOf(key.sym, key.mod);
        if (!editing) return;
        // Outside a field, Enter and Space press the focused control once a press: held down,
        // their repeats would go on to press whatever the focus comes to next, on the screen the
        // first press opened or uncovered.
        const bool presses = editing->key == ui::Key::Enter || editing->key == ui::Key::Space;
        if (repeated && presses && !input.Focused()) return;
        const bool copies = editing->key == ui::Key::Copy || editing->key == ui::Key::Cut;
        // Without a field to copy from, a copy hands on what the app last copied; a field's copy
        // reaches the desktop in the next frame, and the simulated host after it, as a phone's
        // clipboard would have it.
        if (copies && !input.Focused()) PushClipboard();
        if (copies && input.Focused()) pullClipboardAfterStep_ = true;
        if (editing->key == ui::Key::Paste) PullClipboard();
        input.PressKey(editing->key, editing->shift);
    }

    engine::Vec2 PointerPoint() const {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return ScreenPoint(x, y);
    }

    // The web view or scroll view that a point is in, the innermost one.
    engine::Element* ScrollTargetAt(engine::Vec2 point) {
        for (engine::Element* e = Ui().Drawing().HitTest(point); e; e = e->Parent())
            if (e->GetComponent<ui::WebView>() || e->GetComponent<ui::RecyclingListView>() ||
                e->GetComponent<ui::ScrollRect>())
                return e;
        return nullptr;
    }

    // A web view or scroll view moves: a wheel of items (a recycling list, such as the birthday
    // wheels) by one item a notch, another scroll view by a share of its range.
    void Scroll(engine::Element& target, int notches) {
        keyScrolled_ = &target;
        if (auto* web = target.GetComponent<ui::WebView>()) {
            web->ScrollBy(-kWheelPixels * static_cast<float>(notches));
        } else if (auto* list = target.GetComponent<ui::RecyclingListView>()) {
            list->CenterItem(list->CentredItem() - notches);
        } else if (auto* scroll = target.GetComponent<ui::ScrollRect>()) {
            // A notch up shows what is above: the content moves down.
            scroll->MoveContentBy({0, -kWheelUnits * static_cast<float>(notches)});
        }
    }

    // The desktop's clipboard and the simulated host's stand for one another.
    void PullClipboard() {
        host::SimulatedHost* host = runtime_.SimulatedHost();
        if (!host || !SDL_HasClipboardText()) return;
        char* text = SDL_GetClipboardText();
        runtime_.Engine().Contain("clipboard", [&] { host->Set("clipboard", text ? text : ""); });
        SDL_free(text);
    }
    void PushClipboard() {
        host::SimulatedHost* host = runtime_.SimulatedHost();
        if (!host) return;
        runtime_.Engine().Contain("clipboard", [&] {
            const std::optional<std::string> text = host->Call(HostMethod::getTextToClipboard, {});
            if (text) SDL_SetClipboardText(text->c_str());
        });
    }

    WindowGeometry geometry_;
    std::unique_ptr<render::ScreenText> firstScreen_;
    std::string fontFile_;
    // The scroll view the user last pressed or scrolled: it keeps Up and Down.
    engine::Weak<engine::Element> keyScrolled_;
    AppRuntime& runtime_;
    Screenshots& screenshots_;
    std::unique_ptr<DesktopWindow> desktop_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::shared_ptr<render::FontLibrary> panelFonts_;
    std::unique_ptr<PaymentPanel> panel_;
    std::unique_ptr<ScreenRenderer> screen_;
    std::uint64_t drawStage_ = 0;
    std::optional<SDL_Rect> textInputArea_;
    bool pullClipboardAfterStep_ = false;
    bool quit_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Opened before the runtime, so that its engines' web views parse with it until the end.
struct StartedApp {
    std::unique_ptr<ui::WebEngine> web;
    std::unique_ptr<AppRuntime> runtime;
    // The first frame's texts, shaped before the window's renderer exists; none when the font
    // could not be opened (the shell says why as it opens it).
    std::unique_ptr<render::ScreenText> firstScreen;
};

}  // namespace

int RunDesktopApp(const AppOptions& options, std::ostream& err) {
    WindowGeometry geometry{};
    try {
        geometry = ParseWindowGeometry(options);
    } catch (const std::invalid_argument& e) {
        err << "zephyl: " << e.what() << "\n";
        return 2;
    }
    // The fonts and the runtime (settings and keys checked, the store opened, the first views
    // built) start on a thread of their own while this one opens the window and its renderer,
    // which take the longest (a software GL driver compiles its shaders). Nothing of the app
    // reaches the window before both are done, and an app that cannot start says so first, as
    // it would without a window.
    std::future<StartedApp> starting = std::async(std::launch::async, [&options, &err, geometry] {
        StartedApp app;
        app.web = OpenWebEngine(options.fontFile, err);
        app.runtime = std::make_unique<AppRuntime>(options);
        // The first frame up to its drawing, here too: its screens opened and laid out at the
        // window's size, their texts measured and their glyphs rasterised (17 ms of FreeType for
        // the privacy screen), so that the window's first frame only draws them. It takes no
        // time of its own (the window's first step adds it), so the screens' clocks agree.
        engine::Engine& engine = app.runtime->Engine();
        geometry.ApplyTo(engine.Services());
        ui::UiSystem::Of(engine).SetWebEngine(app.web.get());
        try {
            app.firstScreen = std::make_unique<render::ScreenText>(
                ui::UiSystem::Of(engine), render::FontLibrary::OpenDefault(options.fontFile));
        } catch (const render::RenderError&) {
        }
        engine.Step(0);
        if (app.firstScreen) app.firstScreen->ShapeForScreen();
        return app;
    });
    std::unique_ptr<DesktopWindow> desktop;
    std::optional<std::string> windowProblem;
    try {
        desktop = std::make_unique<DesktopWindow>(geometry, options.assetsDir);
    } catch (const render::RenderError& e) {
        windowProblem = e.what();
    }
    StartedApp app;
    try {
        app = starting.get();
    } catch (const StartupError& e) {
        err << "zephyl: " << e.what() << "\n";
        return 2;
    }
    if (windowProblem) {
        err << "zephyl: " << *windowProblem << "\n";
        return 1;
    }
    AppRuntime& runtime = *app.runtime;
    runtime.AddEngineSetup([web = app.web.get()](engine::Engine& engine) {
        ui::UiSystem::Of(engine).SetWebEngine(web);
    });
    Screenshots screenshots(options.fontFile, options.screenshotDir);
    try {
        Shell shell(geometry, options, std::move(desktop), runtime, screenshots,
                    std::move(app.firstScreen));
        return shell.Run();
    } catch (const render::RenderError& e) {
        err << "zephyl: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zephyl::app
