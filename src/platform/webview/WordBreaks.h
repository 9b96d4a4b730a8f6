#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zephyl::webview {

// Splits a text run into the pieces an HTML line may break between: white space (each
// character on its own), and words between it, where a run of Chinese characters is a word
// per character, as the UI's own text layout breaks lines (no line starts with "，"), and a word
// of more than 24 characters (a web address) may break every 6 characters.
void SplitWords(std::string_view text, const std::function<void(const char*)>& onWord,
                const std::function<void(const char*)>& onSpace);

// The document with closing punctuation that follows the end of an inline element (the "。" of
// `<b>文字</b>。`) moved inside it, before its end tag, so that it joins the element's last word
// and no line starts with it (it takes the element's style, which a reader hardly sees on a
// punctuation mark). One pass over the text.
std::string KeepClosingPunctuationInside(std::string_view html);

// Whether KeepClosingPunctuationInside moves a mark across `at` (an end tag before it, the mark
// after): `html` cut there and its parts kept apart would not read as it kept whole. The text's
// length is kept, so that places in it hold in what it gives.
bool MovesPunctuationAcross(std::string_view html, std::size_t at);

}  // namespace zephyl::webview
