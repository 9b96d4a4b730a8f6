/*
 * Walks a PNG chunk by chunk, using only the stated lengths and types, and stops at the first
 * image data chunk that matches a case listed in the header.
 */
#include "platform/image/StbPitfalls.h"

#include <cstddef>
#include <cstdint>

namespace zephyl::image {

namespace {

// The byte at `at`, or 0 past the end.
std::uint8_t ByteAt(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}

std::size_t Be32(std::string_view bytes, std::size_t at) {
    std::size_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | ByteAt(bytes, at + i);
    return value;
}

}  // namespace

bool StbMishandles(std::string_view bytes) {
    if (!bytes.starts_with("\x89PNG\r\n\x1A\n")) return false;
    // Every chunk, by its stated length.
    bool first = true;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = Be32(bytes, at);
        if (bytes.substr(at + 4, 4) == "IDAT") {
            if (first && length == 0) return true;
            // The loop condition keeps at + 8 within the size, so this subtraction cannot wrap.
            if (length > bytes.size() - at - 8) return true;
            first = false;
        }
        if (length > bytes.size()) return false;
        // Length, type and CRC take 12 bytes besides the data: an IHDR of 13 at 8 puts the next
        // chunk at 33.
        at += 12 + length;
    }
    return false;
}

}  // namespace zephyl::image
