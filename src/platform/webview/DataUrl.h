#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephyl::webview {

// The bytes a `data:` address carries (Base64 with ";base64", else percent-encoded); nothing for
// any other address and for a malformed one. Documents load pictures from these alone.
std::optional<std::string> DecodeDataUrl(std::string_view url);

}  // namespace zephyl::webview
