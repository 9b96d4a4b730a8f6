#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace zephyl::render {

// PNG or JPEG bytes to RGBA pixels; nothing for bytes that are not a picture.
std::shared_ptr<ui::Texture> DecodeImage(std::string_view bytes);

// RGBA pixels (rows from the top) to PNG bytes.
std::string EncodePng(int width, int height, const std::uint8_t* rgba, int stride);

}  // namespace zephyl::render
