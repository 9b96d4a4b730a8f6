/*
 * Converts between encoded pictures and RGBA pixels in memory, with stb doing the work. The
 * implementation macros make this the place where stb's function bodies are compiled; defining
 * them in a second source file would give duplicate symbols.
 */
#include "platform/render/ImageDecoder.h"

#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace zephyl::render {

std::shared_ptr<ui::Texture> DecodeImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, so the copy below can count
    // on w * h * 4 bytes; `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<ui::Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return texture;
}

std::string EncodePng(int width, int height, const std::uint8_t* rgba, int stride) {
    std::string out;
    // stb delivers the PNG through this callback, with `out` as its context. The lambda captures
    // nothing, which lets it convert to the plain function pointer stb takes.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    stbi_write_png_to_func(append, &out, width, height, 4, rgba, stride);
    return out;
}

}  // namespace zephyl::render
