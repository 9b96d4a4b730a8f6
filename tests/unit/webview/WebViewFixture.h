#pragma once

#include <string>

#include "RunLoopUntil.h"
#include "UiFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::ui::testing {

// The UI with the desktop's HTML engine and a box of 600 × 800 units for a web view.
class WebViewFixture : public UiFixture {
protected:
    WebViewFixture() { ui.SetWebEngine(&html); }

    // A web view on the box, initialised, showing `document`.
    WebView& Loaded(const std::string& document) {
        WebView& view = web.AddComponent<WebView>();
        Step();
        Show(view, document);
        return view;
    }
    // Loads `document` and steps until it shows (a long one is laid out off the main loop).
    void Show(WebView& view, const std::string& document) {
        view.LoadHtml(document);
        Step();
        ASSERT_TRUE(
            testing_support::RunLoopUntil([&] { Step(); }, [&] { return !view.Loading(); }));
    }

    webview::HtmlEngine html{render::FontLibrary::OpenDefaultOfItsOwn("")};
    engine::Element& web = Box(canvas, "web", {600, 800});
};

}  // namespace zephyl::ui::testing
