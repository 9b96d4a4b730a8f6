#pragma once

#include <functional>
#include <string_view>

namespace zephyl::webview {

// Splits a text run into the pieces an HTML line may break between: white space (each
// character on its own), and words between it, where a run of Chinese characters is a word
// per character, as the UI's own text layout breaks lines (no line starts with "，"), and a word
// of more than 24 characters (a web address) may break at any character.
void SplitWords(std::string_view text, const std::function<void(const char*)>& onWord,
                const std::function<void(const char*)>& onSpace);

}  // namespace zephyl::webview
