/*
 * Pairs an in-memory surface with a software renderer that draws into it, and owns both for its
 * whole life.
 */
#include "platform/render/OffscreenTarget.h"

#include <SDL.h>

#include <string>

#include "platform/render/FontLibrary.h"

namespace zephyl::render {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        throw RenderError(std::string("cannot make an offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // The destructor does not run when a constructor throws, so the surface is freed here.
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw RenderError(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

engine::Vec2 OffscreenTarget::Size() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

}  // namespace zephyl::render
