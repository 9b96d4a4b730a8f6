#include "platform/image/StbPitfalls.h"

#include <cstddef>
#include <cstdint>

namespace zephyl::image {

namespace {

// The byte at `at`, or 0 past the end, as stb reads it.
std::uint8_t ByteAt(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}

std::size_t Be16(std::string_view bytes, std::size_t at) {
    return static_cast<std::size_t>(ByteAt(bytes, at)) << 8 | ByteAt(bytes, at + 1);
}

std::size_t Be32(std::string_view bytes, std::size_t at) {
    return Be16(bytes, at) << 16 | Be16(bytes, at + 2);
}

// The tables of a JPEG segment defining Huffman tables (its length field at `at`), read as stb
// reads them: while the stated length lasts, each a class and number byte, 16 counts of codes,
// then the codes, bytes past the end reading as 0.
bool HasOversizedHuffmanTable(std::string_view bytes, std::size_t at) {
    long left = static_cast<long>(Be16(bytes, at)) - 2;
    std::size_t table = at + 2;
    while (left > 0) {
        const std::uint8_t kind = ByteAt(bytes, table);
        // stb refuses the picture here.
        if ((kind >> 4) > 1 || (kind & 15) > 3) return false;
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += ByteAt(bytes, table + i);
        if (codes > 256) return true;
        table += 17 + codes;
        left -= static_cast<long>(17 + codes);
    }
    return false;
}

// Every marker of the JPEG after its start (at `at`), segments skipped by their length and
// entropy-coded data byte by byte (a marker there is 0xFF followed by neither 0 nor a restart).
bool JpegMishandled(std::string_view bytes, std::size_t at) {
    while (at + 1 < bytes.size()) {
        if (ByteAt(bytes, at) != 0xFF) {
            ++at;
            continue;
        }
        const std::uint8_t marker = ByteAt(bytes, at + 1);
        const bool standalone = marker == 0x00 || marker == 0xFF || marker == 0x01 ||
                                (marker >= 0xD0 && marker <= 0xD8);
        if (standalone) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9) return false;  // the end of the picture
        if (marker == 0xC4 && HasOversizedHuffmanTable(bytes, at + 2)) return true;
        at += 2 + Be16(bytes, at + 2);
    }
    return false;
}

// Every chunk of the PNG, by its stated length.
bool PngMishandled(std::string_view bytes) {
    bool first = true;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = Be32(bytes, at);
        if (bytes.substr(at + 4, 4) == "IDAT") {
            if (first && length == 0) return true;
            if (length > bytes.size() - at - 8) return true;
            first = false;
        }
        if (length > bytes.size()) return false;
        at += 12 + length;
    }
    return false;
}

}  // namespace

bool StbMishandles(std::string_view bytes) {
    // stb takes a JPEG's start marker after any number of fill bytes.
    std::size_t start = 0;
    while (ByteAt(bytes, start) == 0xFF) ++start;
    if (start > 0 && ByteAt(bytes, start) == 0xD8) return JpegMishandled(bytes, start + 1);
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PngMishandled(bytes);
    return false;
}

}  // namespace zephyl::image
