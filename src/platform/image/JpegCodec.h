#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/image/ImageCodec.h"

namespace zephyl::image {

// JPEG by libjpeg-turbo, maintained and fuzzed where stb's JPEG decoder wrote past its tables
// on damaged pictures. Safe to call from several threads at once.

// Starts with a JPEG's start-of-image marker.
bool IsJpeg(std::string_view bytes);
// The size its frame header states; nothing for a damaged header.
std::optional<ImageSize> ReadJpegSize(std::string_view bytes);
// RGBA pixels (CMYK pictures converted); nothing for a damaged picture.
std::shared_ptr<Pixels> DecodeJpeg(std::string_view bytes);

}  // namespace zephyl::image
