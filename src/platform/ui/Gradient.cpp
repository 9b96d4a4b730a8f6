/*
 * Recolours a finished mesh in place. ModifyMesh() copies the vertices and picks the axis, and
 * Draw() finds the mesh's extremes along it before writing a colour to each vertex, so positions
 * and vertex count stay as they were.
 */
#include "platform/ui/Gradient.h"

#include <algorithm>
#include <array>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"

namespace zephyl::ui {

namespace {

constexpr std::array<std::string_view, 2> kDirNames = {"Horizontal", "Vertical"};

// Linear mix that drops the fraction: 0 to 255 at 0.5 is 127.5 and becomes 127. f must lie in 0 to
// 1 for the result to fit a byte.
std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float f) {
    return static_cast<std::uint8_t>(static_cast<float>(from) +
                                     (static_cast<float>(to) - static_cast<float>(from)) * f);
}

}  // namespace

void Gradient::ModifyMesh(VertexBuffer& buffer) {
    // Draw() reads the first vertex before its loop, so an empty mesh must stop here.
    if (!IsActive() || buffer.VertexCount() == 0) return;
    const std::vector<UIVertex> vertices = buffer.Vertices();
    if (dir == Dir::Vertical)
        DrawVertical(buffer, vertices, vertices.size());
    else if (dir == Dir::Horizontal)
        DrawHorizontal(buffer, vertices, vertices.size());
}

void Gradient::DrawHorizontal(VertexBuffer& buffer, const std::vector<UIVertex>& vertices,
                              std::size_t count) const {
    Draw(buffer, vertices, count, [](const UIVertex& v) { return v.position.x; });
}

void Gradient::DrawVertical(VertexBuffer& buffer, const std::vector<UIVertex>& vertices,
                            std::size_t count) const {
    Draw(buffer, vertices, count, [](const UIVertex& v) { return v.position.y; });
}

void Gradient::Draw(VertexBuffer& buffer, const std::vector<UIVertex>& vertices, std::size_t count,
                    float (*coordinate)(const UIVertex&)) const {
    float lowest = coordinate(vertices[0]);
    float highest = lowest;
    for (std::size_t i = 1; i < count; ++i) {
        lowest = std::min(lowest, coordinate(vertices[i]));
        highest = std::max(highest, coordinate(vertices[i]));
    }
    const float extent = highest - lowest;
    for (std::size_t i = 0; i < count; ++i) {
        UIVertex vertex = vertices[i];
        // Also keeps the division below from dividing by zero.
        if (extent == 0) {
            vertex.color = color2;
        } else {
            // With y from -50 to 50 and range 0.2, the top vertex gets 1 * 0.8 = 0.8, so 80
            // percent color1; flipped it gets 0.2, and the bottom one goes from 0 to 1.
            float f = (coordinate(vertex) - lowest) / extent * (1 - range);
            if (isFlip) f = 1 - f;
            // A range outside 0 to 1 can push f out of bounds, for example -0.5 gives 1.5 at the
            // top.
            f = std::clamp(f, 0.0f, 1.0f);
            vertex.color = {Channel(color2.r, color1.r, f), Channel(color2.g, color1.g, f),
                            Channel(color2.b, color1.b, f), Channel(color2.a, color1.a, f)};
        }
        buffer.SetVertex(i, vertex);
    }
}

void Gradient::Describe(engine::PropertyIO& io) {
    EnumField(io, "dir", dir, kDirNames);
    io.Field("color1", color1);
    io.Field("color2", color2);
    io.Field("range", range);
    io.Field("isFlip", isFlip);
}

}  // namespace zephyl::ui
