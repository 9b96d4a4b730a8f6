#pragma once

namespace zephyl::webview {

// The style every document starts from, before its own: which elements are blocks, lists and
// tables, what is never shown (the head, scripts, styles), the sizes of headings, emphasis, and
// links in the theme's colour, underlined. Our own, after the HTML rendering defaults.
extern const char kUserAgentStyle[];

}  // namespace zephyl::webview
