/*
 * Composes the maps from an element's own space to the screen and derives positions, corners and
 * bounding boxes from them. Place does the climbing; the world functions build on it, and screen
 * points go back through the inverse. Nothing is cached here, so each call walks up to the top of
 * the tree again.
 */
#include "platform/ui/Transforms.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace zephyl::ui {

namespace {

struct Placement {
    Affine2D world;
    bool underCanvas = false;
};

// Recurses to the top first and multiplies the maps on the way back down. An element without a
// parent gets the default placement, so its own transform is not applied.
Placement Place(const Element& element) {
    const Element* parent = element.Parent();
    if (!parent) return {};  // the scene, or a detached tree's top
    const Placement above = Place(*parent);
    // Only the topmost canvas on the path takes its screen transform, replacing all that was
    // gathered above it. A nested canvas falls through and is placed like an ordinary element.
    if (!above.underCanvas) {
        if (const Canvas* canvas = element.GetComponent<Canvas>())
            return {canvas->ScreenTransform(), true};
    }
    return {above.world * LocalTransform(element), above.underCanvas};
}

}  // namespace

Affine2D LocalTransform(const Element& element) {
    const engine::RectTransform& rect = element.Rect();
    const Affine2D turned = rect.turn == Vec2{} ? Affine2D::Rotation(rect.rotation)
                                                : Affine2D::Projected(element.LocalEulerAngles());
    // The rightmost map acts first: scale, then turn, then move. With scale 2, no rotation and
    // position (10, 0), the point (3, 0) lands on (16, 0).
    return Affine2D::Translation(element.LocalPosition()) * turned * Affine2D::Scale(rect.scale);
}

Affine2D WorldTransform(const Element& element) { return Place(element).world; }

Vec2 WorldPosition(const Element& element) { return WorldTransform(element).Apply({0, 0}); }

std::optional<Vec2> ScreenToLocal(const Element& element, Vec2 screenPoint) {
    const std::optional<Affine2D> inverse = WorldTransform(element).Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(screenPoint);
}

std::array<Vec2, 4> CornersOf(const engine::Rect& r, const Affine2D& map) {
    return {map.Apply({r.x, r.y}), map.Apply({r.x, r.y + r.height}),
            map.Apply({r.x + r.width, r.y + r.height}), map.Apply({r.x + r.width, r.y})};
}

std::array<Vec2, 4> WorldCorners(const Element& element) {
    return CornersOf(element.LocalRect(), WorldTransform(element));
}

engine::Rect BoundsOf(const std::array<Vec2, 4>& points) {
    // Starting from a real point matters: starting from zero would stretch the box to the origin.
    Vec2 low = points[0];
    Vec2 high = points[0];
    for (const Vec2& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Rect WorldBounds(const Element& element) { return BoundsOf(WorldCorners(element)); }

engine::Rect RectInSpaceOf(const Element& element, const Element& space) {
    const std::optional<Affine2D> toSpace = WorldTransform(space).Inverse();
    if (!toSpace) return {};
    // The maps are joined before the box is taken. Boxing on the screen first and mapping that box
    // back would enlarge the result for rotated elements.
    return BoundsOf(CornersOf(element.LocalRect(), *toSpace * WorldTransform(element)));
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet give a negative span, clamped to zero: 0..10 and 15..20 give left 15,
    // right 10, width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace zephyl::ui
