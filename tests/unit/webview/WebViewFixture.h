#pragma once

#include <string>

#include "RunLoopUntil.h"
#include "UiFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::testing_support {

// The UI with the desktop's HTML engine and a box of 600 × 800 units for a web view.
class WebViewFixture : public UiFixture {
protected:
    WebViewFixture() { ui.SetWebEngine(&html); }

    // A web view on the box, initialised, showing `document`.
    ui::WebView& Loaded(const std::string& document) {
        ui::WebView& view = web.AddComponent<ui::WebView>();
        Step();
        Show(view, document);
        return view;
    }
    // Loads `document` and steps until it shows (a long one is laid out off the main loop).
    void Show(ui::WebView& view, const std::string& document) {
        view.LoadHtml(document);
        Step();
        ASSERT_TRUE(RunLoopUntil([&] { Step(); }, [&] { return !view.Loading(); }));
    }

    webview::HtmlEngine html{render::FontLibrary::OpenDefaultOfItsOwn("")};
    engine::Element& web = Box(canvas, "web", {600, 800});
};

}  // namespace zephyl::testing_support
