#pragma once

#include <optional>

#include "platform/engine/Geometry.h"

namespace zephyl::ui {

using engine::Vec2;

// A 2D affine map  p' = (a·x + c·y + tx, b·x + d·y + ty). Element transforms
// compose as parent * child, so the child's map is applied first.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Affine2D Scale(Vec2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }
    static Affine2D Rotation(float degrees);  // counter-clockwise
    // A turn by the Euler angles in degrees (about z first, then x, then y) seen along the z axis:
    // what an orthographic view of the turned plane shows.
    static Affine2D Projected(engine::Vec3 eulerDegrees);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (for directions and movements).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Nothing when the map is singular (an element scaled to zero).
    std::optional<Affine2D> Inverse() const;

    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
};

}  // namespace zephyl::ui
