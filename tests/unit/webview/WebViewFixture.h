#pragma once

#include <string>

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
        view.LoadHtml(document);
        Step();
        return view;
    }

    webview::HtmlEngine html{render::FontLibrary::OpenDefault("")};
    engine::Element& web = Box(canvas, "web", {600, 800});
};

}  // namespace zephyl::ui::testing
