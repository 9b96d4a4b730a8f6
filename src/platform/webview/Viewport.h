#pragma once

#include <optional>
#include <string_view>

namespace zephyl::webview {

// The layout width in CSS pixels that a `<meta name="viewport">` content asks for, as a mobile
// browser reads it: "width=750" lays the page out 750 pixels wide (then scaled to the screen),
// "width=device-width" or no width the device's own width (nothing). Widths outside 100 to
// 10000 pixels are the device's too. The scale members are not read.
std::optional<int> ViewportWidth(std::string_view content);

}  // namespace zephyl::webview
