#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace zephyl::image {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size a PNG, JPEG or WebP header states, read without decoding the pixels, so a caller can
// refuse a picture too large to hold before paying for it; nothing for bytes that are none of
// them.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

// PNG (stb), JPEG (libjpeg-turbo) or WebP (libwebp) bytes to RGBA pixels; nothing for bytes
// that are not a picture. Safe to call from several threads at once.
std::shared_ptr<ui::Texture> DecodeImage(std::string_view bytes);

// RGBA pixels (rows from the top) to PNG bytes.
std::string EncodePng(int width, int height, const std::uint8_t* rgba, int stride);

}  // namespace zephyl::image
