#pragma once

#include <cstdint>
#include <vector>

namespace zephyl::crypto {

using Bytes = std::vector<std::uint8_t>;

}  // namespace zephyl::crypto
