#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

namespace zephyl::image {

// Fills rows [first, first + count) of RGBA pixels, each width × 4 bytes, into rgba; false when
// it cannot.
using ReadRows = std::function<bool(int first, int count, std::uint8_t* rgba)>;

// Writes a PNG of width × height RGBA pixels to file, reading them a band of rows at a time, so
// that neither the whole picture nor its whole encoding is ever held. False when a read or a
// write fails.
bool WritePng(std::FILE* file, int width, int height, const ReadRows& read);

}  // namespace zephyl::image
