#include "platform/ui/WebView.h"

#include <stdexcept>

#include "platform/engine/Element.h"

namespace zephyl::ui {

void WebView::LoadHtml(std::string html) {
    if (!initialized_)
        throw std::logic_error("web view '" + GetElement().Name() + "' is not initialised yet");
    html_ = std::move(html);
    ++loads_;
    GetElement().MarkChanged();
}

}  // namespace zephyl::ui
