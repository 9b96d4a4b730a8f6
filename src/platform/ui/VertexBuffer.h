#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Geometry.h"

namespace zephyl::ui {

using engine::Color;
using engine::Vec2;

// One corner of a drawn triangle, in the graphic's own space.
struct UIVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // texture coordinate, (0, 0) bottom-left of the texture
    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// The mesh of one graphic: vertices and triangles as index triples. A graphic
// fills it when its mesh is rebuilt; mesh effects then rewrite it in place.
class VertexBuffer {
public:
    using Triangle = std::array<std::uint32_t, 3>;

    void Clear();
    std::size_t VertexCount() const { return vertices_.size(); }
    std::size_t TriangleCount() const { return triangles_.size(); }

    void AddVertex(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddVertex(Vec2 position, Color color, Vec2 uv) {
        vertices_.push_back({position, color, uv});
    }
    // Throws std::out_of_range for an index that names no vertex yet.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Throw std::out_of_range for an index past the last vertex.
    const UIVertex& GetVertex(std::size_t index) const { return vertices_.at(index); }
    void SetVertex(std::size_t index, const UIVertex& vertex) { vertices_.at(index) = vertex; }

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<Triangle>& Triangles() const { return triangles_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<Triangle> triangles_;
};

}  // namespace zephyl::ui
