#pragma once

#include <cstdint>
#include <string>

namespace zephyl::devserver {

inline constexpr int kCoverWidth = 320;
inline constexpr int kCoverHeight = 200;

// The PNG of an article's cover: a soft vertical gradient of `rgb` (0xRRGGBB) behind a pale heart.
std::string CoverPng(std::uint32_t rgb);

}  // namespace zephyl::devserver
