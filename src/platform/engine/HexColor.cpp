/*
 * Converts colours to hex text and back, two digits per channel in the order red, green, blue,
 * alpha.
 */
#include "platform/engine/HexColor.h"

namespace zephyl::engine {

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

std::string HexColor(Color c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (std::uint8_t v : {c.r, c.g, c.b, c.a}) {
        // The high four bits come first: 171 gives 10 and 11, so "AB".
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    // Both lengths leave an even number of digits after '#', which keeps `i + 1` in range below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // With six digits the fourth channel is never written and stays 255.
    std::uint8_t channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[k] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace zephyl::engine
