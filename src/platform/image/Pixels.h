#pragma once

#include <cstdint>
#include <vector>

namespace zephyl::image {

// Decoded pixels, RGBA with 8 bits a channel, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace zephyl::image
