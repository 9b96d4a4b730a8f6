#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image/Pixels.h"

namespace zephyl::image {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The largest side of a picture decoded. A picture stating more on either side is refused
// before its pixels are decoded, wherever it comes from: the largest take 64 MiB decoded.
inline constexpr int kMaxSide = 4096;

// The size a PNG, JPEG or WebP header states, read without decoding the pixels, so a caller can
// refuse a picture too large to hold before paying for it; nothing for bytes that are none of
// them.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

// Why a picture of `size` is not decoded (a side over kMaxSide, or none at all), in one line;
// nothing when it may be.
std::optional<std::string> OverSizeLimit(ImageSize size);

// The most memory decoding `bytes`, a picture of `size`, takes at once, its pixels included:
// the room a picture budget sets aside for it. The decoders are held to it, so a picture whose
// data would unpack to more than its header states fails as damaged.
std::size_t DecodingBytes(std::string_view bytes, ImageSize size);

// PNG (stb), JPEG (libjpeg-turbo) or WebP (libwebp) bytes to RGBA pixels; nothing for bytes
// that are not a picture, are damaged, or state a size over the limit. Safe to call from several
// threads at once.
std::shared_ptr<Pixels> DecodeImage(std::string_view bytes);
// The same, the decoder held to `limit` bytes at its peak (room set aside for DecodingBytes).
std::optional<Pixels> DecodeImageWithin(std::string_view bytes, std::size_t limit);

// RGBA pixels (rows from the top) to PNG bytes.
std::string EncodePng(int width, int height, const std::uint8_t* rgba, int stride);

}  // namespace zephyl::image
