#pragma once

#include <cstddef>
#include <string_view>

namespace zephyl::ui {

// Character steps through UTF-8 text. A byte that does not start a valid
// sequence counts as one character of its own, so broken text never stalls.

// Bytes of the character that starts at `pos` (at least 1 while pos < size).
std::size_t CharacterLength(std::string_view text, std::size_t pos);
std::size_t CharacterCount(std::string_view text);
// Where the last character starts (0 for empty text).
std::size_t LastCharacterStart(std::string_view text);
// The byte where the character numbered `index` (from 0) starts; the text's size past the end.
std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t index);
// The code point of the character that starts at `pos`; U+FFFD for a byte of its own.
char32_t CodePointAt(std::string_view text, std::size_t pos);

}  // namespace zephyl::ui
