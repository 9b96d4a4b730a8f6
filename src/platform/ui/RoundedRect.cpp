/*
 * Builds a rounded rectangle as a triangle fan: one centre vertex, then an outline of corner arcs
 * whose neighbours are joined by straight edges. Colour is computed per vertex from its height,
 * and the setters mark the vertices dirty so that the mesh follows a changed property.
 */
#include "platform/ui/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

namespace {
constexpr int kSegmentsPerCorner = 10;

// The channels widen to int before subtracting, so a falling gradient works too: from 200 to 100
// at t = 0.25 gives 175.
engine::Color Mix(engine::Color top, engine::Color bottom, float t) {
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b),
            channel(top.a, bottom.a)};
}
}  // namespace

void RoundedRect::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    SetVerticesDirty();
}

void RoundedRect::SetGradient(engine::Color bottomColor) {
    gradient_ = true;
    bottomColor_ = bottomColor;
    SetVerticesDirty();
}

void RoundedRect::Describe(engine::PropertyIO& io) {
    Graphic::Describe(io);
    io.Field("radius", radius_);
    io.Field("gradient", gradient_);
    io.Field("bottomColor", bottomColor_);
}

void RoundedRect::PopulateMesh(VertexBuffer& buffer) {
    const engine::Rect r = GetElement().LocalRect();
    // An empty rectangle adds no vertices; this also protects the divisions by width and height
    // below.
    if (r.width <= 0 || r.height <= 0) return;
    // A 100 by 40 rectangle with radius 24 gets 20, so its short sides become half circles.
    const float radius = std::clamp(radius_, 0.0f, std::min(r.width, r.height) / 2);
    const engine::Color top = GetColor();
    const engine::Color bottom = gradient_ ? bottomColor_ : top;
    auto colorAt = [&](float y) { return Mix(top, bottom, (r.y + r.height - y) / r.height); };

    // A fan around the centre through the outline, corner by corner
    // counter-clockwise from the bottom-right one.
    const engine::Vec2 centre = r.Center();
    // The buffer may already hold vertices, so the triangle indices are offset by this count.
    const auto first = static_cast<std::uint32_t>(buffer.VertexCount());
    buffer.AddVertex(centre, colorAt(centre.y), {0.5f, 0.5f});
    const engine::Vec2 corners[4] = {{r.x + r.width - radius, r.y + radius},
                                     {r.x + r.width - radius, r.y + r.height - radius},
                                     {r.x + radius, r.y + r.height - radius},
                                     {r.x + radius, r.y + radius}};
    // Radius 0 needs one vertex per corner; otherwise each arc has 11, both ends included.
    const int segments = radius > 0 ? kSegmentsPerCorner : 0;
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= segments; ++s) {
            // Corner 0 sweeps from -90 to 0 degrees, and each later corner starts 90 degrees
            // further on. The max avoids 0 / 0 for square corners.
            const float angle =
                std::numbers::pi_v<float> / 2 *
                (static_cast<float>(corner) - 1 + static_cast<float>(s) / std::max(segments, 1));
            const engine::Vec2 p{corners[corner].x + radius * std::cos(angle),
                                 corners[corner].y + radius * std::sin(angle)};
            buffer.AddVertex(p, colorAt(p.y), {(p.x - r.x) / r.width, (p.y - r.y) / r.height});
        }
    }
    // The count leaves out the centre. The modulo closes the fan: with 44 outline vertices, the
    // last triangle joins number 44 to number 1.
    const auto outline = static_cast<std::uint32_t>(buffer.VertexCount()) - first - 1;
    for (std::uint32_t i = 0; i < outline; ++i)
        buffer.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % outline);
}

}  // namespace zephyl::ui
