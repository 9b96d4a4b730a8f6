#pragma once

#include <array>
#include <optional>

#include "platform/engine/Element.h"
#include "platform/engine/Geometry.h"
#include "platform/ui/Affine2D.h"

namespace zephyl::ui {

using engine::Element;

// World space is the screen: pixels from the bottom-left corner, y upwards.
// A root canvas (one with no canvas above it) is placed on the screen whatever
// its parent is; everything below it follows the rect transforms down.

// The map from the element's own space (origin at its pivot) to its parent's.
Affine2D LocalTransform(const Element& element);
// The map from the element's own space to the screen.
Affine2D WorldTransform(const Element& element);

// The pivot's position on the screen.
Vec2 WorldPosition(const Element& element);
// Nothing when the element is scaled to zero (no point maps back).
std::optional<Vec2> ScreenToLocal(const Element& element, Vec2 screenPoint);

// The four corners of the element's rect on the screen: bottom-left,
// top-left, top-right, bottom-right.
std::array<Vec2, 4> WorldCorners(const Element& element);
std::array<Vec2, 4> CornersOf(const engine::Rect& rect, const Affine2D& map);
// The smallest upright rectangle holding the given points.
engine::Rect BoundsOf(const std::array<Vec2, 4>& points);
engine::Rect WorldBounds(const Element& element);
// The element's rect as seen in another element's own space (bounding box).
engine::Rect RectInSpaceOf(const Element& element, const Element& space);

// The overlap of two rectangles; zero width or height when they do not meet.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);

}  // namespace zephyl::ui
