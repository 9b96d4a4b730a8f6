/*
 * Loads the icon picture from the assets folder, decodes it and hands it to SDL, returning at the
 * first step that fails with a text naming the problem.
 */
#include "app/WindowIcon.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/image/ImageCodec.h"

namespace zephyl::app {

std::string SetWindowIcon(SDL_Window* window, const std::string& assetsDir) {
    const std::filesystem::path file = std::filesystem::path(assetsDir) / "icon" / "zephyl.png";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "no window icon at " + file.string();
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::shared_ptr<image::Pixels> picture = image::DecodeImage(bytes);
    if (!picture) return "the window icon " + file.string() + " is not a picture";
    // The surface borrows the picture's pixels instead of copying them, so `picture` must outlive
    // it. A row is four bytes per pixel: 64 pixels wide gives a pitch of 256.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), picture->width, picture->height,
                                           32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("cannot make the window icon: ") + SDL_GetError();
    // SDL copies the pixels, so the surface and the picture may go at once.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return {};
}

}  // namespace zephyl::app
