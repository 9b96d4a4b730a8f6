#include "platform/image/ImageCodec.h"

#include <cstdint>

// stb keeps its failure text and load switches per thread, so decoding on a worker thread
// while the main loop decodes too is safe.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#include <webp/decode.h>

#include "platform/image/JpegCodec.h"
#include "platform/image/StbPitfalls.h"

namespace zephyl::image {

namespace {

bool FitsStb(std::string_view bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT32_MAX);
}

const stbi_uc* Data(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

// A WebP file: "RIFF", its length, "WEBP".
bool IsWebP(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
    if (IsJpeg(bytes)) return ReadJpegSize(bytes);
    if (!FitsStb(bytes)) return std::nullopt;
    ImageSize size;
    if (IsWebP(bytes)) {
        if (!WebPGetInfo(Data(bytes), bytes.size(), &size.width, &size.height)) return std::nullopt;
        return size;
    }
    int channels = 0;
    if (!stbi_info_from_memory(Data(bytes), static_cast<int>(bytes.size()), &size.width,
                               &size.height, &channels))
        return std::nullopt;
    return size;
}

std::shared_ptr<ui::Texture> DecodeImage(std::string_view bytes) {
    if (IsJpeg(bytes)) return DecodeJpeg(bytes);
    if (!FitsStb(bytes) || StbMishandles(bytes)) return nullptr;
    int w = 0, h = 0, channels = 0;
    const bool webp = IsWebP(bytes);
    std::uint8_t* pixels = webp ? WebPDecodeRGBA(Data(bytes), bytes.size(), &w, &h)
                                : stbi_load_from_memory(Data(bytes), static_cast<int>(bytes.size()),
                                                        &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<ui::Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    if (webp)
        WebPFree(pixels);
    else
        stbi_image_free(pixels);
    return texture;
}

std::string EncodePng(int width, int height, const std::uint8_t* rgba, int stride) {
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    stbi_write_png_to_func(append, &out, width, height, 4, rgba, stride);
    return out;
}

}  // namespace zephyl::image
