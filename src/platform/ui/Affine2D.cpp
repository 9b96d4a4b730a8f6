#include "platform/ui/Affine2D.h"

#include <cmath>
#include <numbers>

namespace zephyl::ui {

Affine2D Affine2D::Rotation(float degrees) {
    if (degrees == 0) return {};
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

std::optional<Affine2D> Affine2D::Inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
    const float inv = 1.0f / determinant;
    return Affine2D{
        d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace zephyl::ui
