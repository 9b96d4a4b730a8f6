#include "app/WebViews.h"

#include "platform/render/FontLibrary.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::app {

std::unique_ptr<ui::WebEngine> OpenWebEngine(const std::string& fontFile, std::ostream& err) {
    try {
        // Long documents are parsed and laid out off the main loop with fonts of their own,
        // while the UI draws its texts with the shared ones.
        return std::make_unique<webview::HtmlEngine>(
            render::FontLibrary::OpenDefault(fontFile), webview::LayoutLimits{},
            [fontFile] { return render::FontLibrary::OpenDefaultOfItsOwn(fontFile); });
    } catch (const render::RenderError& e) {
        err << "zephyl: web views stay blank: " << e.what() << "\n";
        return nullptr;
    }
}

}  // namespace zephyl::app
