#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl::ui {

// An embedded web view over its element's rect. It reports itself initialised
// once it has been shown (the frame after it first became active), and from
// then on loads HTML strings; the drawing (on the desktop through the HTML
// renderer) reads the loaded document from here.
class WebView : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "WebView";

    bool IsInitialized() const { return initialized_; }
    // Replaces the document with `html`, exactly as given. Throws
    // std::logic_error before the view is initialised.
    void LoadHtml(std::string html);

    const std::string& Html() const { return html_; }
    // Counts documents loaded, so the drawing knows when to lay out again.
    std::uint64_t LoadCount() const { return loads_; }

protected:
    void OnFirstShow() override { initialized_ = true; }

private:
    bool initialized_ = false;
    std::string html_;
    std::uint64_t loads_ = 0;
};

}  // namespace zephyl::ui
