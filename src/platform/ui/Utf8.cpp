/*
 * Steps through UTF-8 text character by character. CharacterLength alone decides where a character
 * ends, and the counting, offset and decoding functions all rely on it, so they agree on broken
 * text too. Their loops end because it answers at least 1 inside the text.
 */
#include "platform/ui/Utf8.h"

namespace zephyl::ui {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    // A sequence cut off by the end falls apart into single bytes: a final E2 82 counts as two
    // characters.
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    return length;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
    return count;
}

std::size_t LastCharacterStart(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) last = pos;
    return last;
}

std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (; pos < text.size() && index > 0; --index) pos += CharacterLength(text, pos);
    return pos;
}

char32_t CodePointAt(std::string_view text, std::size_t pos) {
    const std::size_t length = CharacterLength(text, pos);
    if (length == 0) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
    // The mask drops the lead byte's length bits, and each further byte adds six bits. For C3 A9,
    // C3 & 1F is 3, and (3 << 6) | 29 gives E9.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return c;
}

}  // namespace zephyl::ui
