#pragma once

#include "platform/engine/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace zephyl::render {

// A software renderer drawing into memory: screenshots of headless runs need
// no display.
class OffscreenTarget {
public:
    // Throws RenderError when SDL cannot make the surface or the renderer.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    engine::Vec2 Size() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace zephyl::render
