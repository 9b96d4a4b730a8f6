/*
 * Builds rotation maps from angles in degrees and inverts maps; the results are plain values that
 * combine through the header's product operator.
 */
#include "platform/ui/Affine2D.h"

#include <cmath>
#include <numbers>

namespace zephyl::ui {

Affine2D Affine2D::Rotation(float degrees) {
    // Returns the exact identity, free of rounding.
    if (degrees == 0) return {};
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

// Turned planes look foreshortened: 60 degrees about y alone gives a = 0.5, half the width.
Affine2D Affine2D::Projected(engine::Vec3 eulerDegrees) {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(eulerDegrees.x * kRadians), sx = std::sin(eulerDegrees.x * kRadians);
    const float cy = std::cos(eulerDegrees.y * kRadians), sy = std::sin(eulerDegrees.y * kRadians);
    const float cz = std::cos(eulerDegrees.z * kRadians), sz = std::sin(eulerDegrees.z * kRadians);
    // The upper-left 2 × 2 of Ry · Rx · Rz: depth drops out of an orthographic view.
    return {cy * cz + sy * sx * sz, cx * sz, -cy * sz + sy * sx * cz, cx * cz, 0, 0};
}

std::optional<Affine2D> Affine2D::Inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
    const float inv = 1.0f / determinant;
    // The translation is undone through the inverted linear part: scale 2 with tx 6 inverts to
    // scale 0.5 with tx -3, so 1 maps to 8 and back to 1.
    return Affine2D{
        d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace zephyl::ui
