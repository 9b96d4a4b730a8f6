// Feeds article HTML to the web view as the reader shows it: the desktop's HTML engine (litehtml
// under a layout budget) parses it and lays it out in a full-screen web view, SDL's software
// renderer draws its first screen to an offscreen target, and the view, half as wide, lays it out
// again and draws its end. The input is the article. The layout budget is the engine's own bound
// at a hundredth of a second of work rather than half a second, so that no input takes long; a
// document refused (nested too deeply, over the budget) leaves the view blank, as in the app. A
// crash, a sanitizer's report, or an input that takes libFuzzer's time-out is a finding.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace {

using namespace zephyl;

constexpr engine::Vec2 kScreen{360, 640};
constexpr float kFrame = 1.0f / 60;

// Built once: fonts, the engine, the view and the renderer take far longer than an article.
struct Reader {
    Reader() {
        engine.Services().SetScreen(kScreen, {0, 0, kScreen.x, kScreen.y},
                                    engine::ScreenOrientation::Portrait);
        ui.SetWebEngine(&html);
        engine::Element& canvas = engine.CreateRoot("Canvas");
        canvas.AddComponent<ui::CanvasScaler>();
        canvas.AddComponent<ui::Canvas>();
        web = &canvas.CreateChild("web");
        web->SetAnchors({0, 0}, {1, 1});
        view = &web->AddComponent<ui::WebView>();
        engine.Step(kFrame);
    }
    void Draw() { renderer.Draw(kScreen, {255, 255, 255, 255}); }

    // A refused document is one line in the engine's log, of no use here.
    engine::EngineLog log{[](engine::EngineLog::Level, std::string_view) {}};
    engine::Engine engine{&log};
    webview::HtmlEngine html{render::FontLibrary::OpenDefault(""),
                             {.maxBoxNesting = 8, .workSteps = 1'000'000}};
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    engine::Element* web = nullptr;
    ui::WebView* view = nullptr;
    render::OffscreenTarget target{static_cast<int>(kScreen.x), static_cast<int>(kScreen.y)};
    render::Renderer renderer{target.Renderer(), ui, render::FontLibrary::OpenDefault("")};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Reader& reader = *new Reader;
    reader.web->SetSizeDelta({0, 0});
    reader.view->LoadHtml(std::string(reinterpret_cast<const char*>(data), size));
    reader.engine.Step(kFrame);
    reader.Draw();
    reader.web->SetSizeDelta({-540, 0});
    reader.engine.Step(kFrame);
    reader.view->ScrollBy(reader.view->MaxScroll());
    reader.engine.Step(kFrame);
    reader.Draw();
    return 0;
}
