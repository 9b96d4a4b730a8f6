/*
 * Builds a rounded rectangle as one triangle mesh: twelve shared vertices carry three upright
 * strips, the middle one at full height, and a fan then fills each corner. Texture coordinates are
 * worked out beside the positions with the radius as a fraction of each side, so the texture is
 * not distorted at the corners.
 */
#include "platform/ui/SimpleRoundedImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::ui {

namespace {

// The inner point of a rounded corner: the index of its vertex, already added with the strips, and
// the same point in position and texture space for placing the rim around it.
struct Corner {
    std::uint32_t centreVertex;
    engine::Vec2 centre;
    engine::Vec2 uvCentre;
};

}  // namespace

void SimpleRoundedImage::PopulateMesh(VertexBuffer& buffer) {
    const Edges d = GetDrawingDimensions(false);
    const float L = d.left, B = d.bottom, R = d.right, T = d.top;
    buffer.Clear();
    // The texture radii divide by the rectangle's sides.
    if (R - L <= 0 || T - B <= 0) return;
    const Edges uv = GetSprite() ? GetSprite()->OuterUV() : Edges{0, 0, 1, 1};
    const float U0 = uv.left, V0 = uv.bottom, U1 = uv.right, V1 = uv.top;
    const engine::Color colour = GetColor();

    // A 100 by 40 rectangle with Radius 30 gets r = 20, so ru is 0.2 and rv 0.5. A negative radius
    // counts as 0.
    float r = Radius;
    if (r > (R - L) / 2) r = (R - L) / 2;
    if (r > (T - B) / 2) r = (T - B) / 2;
    if (r < 0) r = 0;
    const float ru = r / (R - L);
    const float rv = r / (T - B);

    const auto add = [&](float x, float y, float u, float v) {
        buffer.AddVertex({x, y}, colour, {u, v});
    };
    // The triangles and centreVertex below use these vertices by number, 0 to 11 in this order, so
    // the order must not change.
    add(L, T - r, U0, V1 - rv);
    add(L, B + r, U0, V0 + rv);
    add(L + r, T, U0 + ru, V1);
    add(L + r, T - r, U0 + ru, V1 - rv);
    add(L + r, B + r, U0 + ru, V0 + rv);
    add(L + r, B, U0 + ru, V0);
    add(R - r, T, U1 - ru, V1);
    add(R - r, T - r, U1 - ru, V1 - rv);
    add(R - r, B + r, U1 - ru, V0 + rv);
    add(R - r, B, U1 - ru, V0);
    add(R, T - r, U1, V1 - rv);
    add(R, B + r, U1, V0 + rv);

    buffer.AddTriangle(1, 0, 3);
    buffer.AddTriangle(1, 3, 4);
    buffer.AddTriangle(5, 2, 6);
    buffer.AddTriangle(5, 6, 9);
    buffer.AddTriangle(8, 7, 10);
    buffer.AddTriangle(8, 10, 11);

    const std::array<Corner, 4> corners = {{
        {7, {R - r, T - r}, {U1 - ru, V1 - rv}},
        {3, {L + r, T - r}, {U0 + ru, V1 - rv}},
        {4, {L + r, B + r}, {U0 + ru, V0 + rv}},
        {8, {R - r, B + r}, {U1 - ru, V0 + rv}},
    }};
    const std::int32_t triangles = std::clamp(TriangleNum, MinTriangleNum, MaxTriangleNum);
    // A quarter turn split evenly: 3 triangles give steps of 30 degrees and four rim vertices.
    const float step = 1.5707964f / static_cast<float>(triangles);
    // Each corner starts at the angle where the one before ended: 0, π/2, π, 3π/2.
    float angle = 0;
    for (const Corner& corner : corners) {
        const auto first = static_cast<std::uint32_t>(buffer.VertexCount());
        for (std::int32_t j = 0; j <= triangles; ++j) {
            add(corner.centre.x + r * std::cos(angle), corner.centre.y + r * std::sin(angle),
                corner.uvCentre.x + ru * std::cos(angle), corner.uvCentre.y + rv * std::sin(angle));
            angle += step;
        }
        // The loop above steps once more than there are triangles; taking one step back leaves the
        // angle at this corner's end.
        angle -= step;
        for (std::int32_t j = 0; j < triangles; ++j) {
            const auto k = static_cast<std::uint32_t>(j);
            // The later rim vertex comes first to give the fans the same clockwise winding as the
            // strips.
            buffer.AddTriangle(corner.centreVertex, first + k + 1, first + k);
        }
    }
}

void SimpleRoundedImage::Describe(engine::PropertyIO& io) {
    Image::Describe(io);
    io.Field("Radius", Radius);
    io.Field("TriangleNum", TriangleNum);
}

}  // namespace zephyl::ui
