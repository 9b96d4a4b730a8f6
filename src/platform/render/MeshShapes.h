#pragma once

// Internal to the renderer: how a graphic's mesh looks once placed on the screen, so that the
// shapes SDL can draw faster than as triangles (fills, copies) are found.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::render {

// Every vertex with full alpha; every vertex with none (nothing of the mesh shows).
bool EveryVertexOpaque(const ui::VertexBuffer& mesh);
bool NoVertexVisible(const ui::VertexBuffer& mesh);
bool EveryVertexOneColour(const ui::VertexBuffer& mesh);

// `top` blended over `below` as drawing it would blend it.
engine::Color Over(engine::Color top, engine::Color below);

// Whether the mesh is one quad as Graphic::AddQuad and TextLayout make them, from the bottom-left
// corner counter-clockwise, in one colour, drawn unturned.
bool IsPlainQuad(const ui::VertexBuffer& mesh, const ui::Affine2D& world);

// The pixels a rectangle between two opposite corners (in window pixels, from the top) covers,
// as the renderer's triangles fill them: from the whole pixel at each corner's coordinates.
SDL_Rect PixelsBetween(SDL_FPoint a, SDL_FPoint b);

// A point of the mesh in window pixels, which count from the top.
SDL_FPoint WindowPoint(const ui::Affine2D& world, engine::Vec2 p, engine::Vec2 screenSize);
// The pixels a plain quad covers.
SDL_Rect PixelsOf(const ui::VertexBuffer& mesh, const ui::Affine2D& world, engine::Vec2 screenSize);

// Whether two triangles are the halves of an unturned rectangle, split along its diagonal; if
// so, `a` and `b` are two opposite corners of it.
bool HalvesOfRectangle(const std::array<std::uint32_t, 3>& first,
                       const std::array<std::uint32_t, 3>& second,
                       const std::vector<SDL_Vertex>& vertices, SDL_FPoint& a, SDL_FPoint& b);

}  // namespace zephyl::render
