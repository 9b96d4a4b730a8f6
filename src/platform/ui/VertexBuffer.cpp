/*
 * Empties a mesh and adds checked triangles to it; a triangle's vertices must be added before the
 * triangle itself.
 */
#include "platform/ui/VertexBuffer.h"

#include <stdexcept>

namespace zephyl::ui {

void VertexBuffer::Clear() {
    vertices_.clear();
    triangles_.clear();
}

void VertexBuffer::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::size_t count = vertices_.size();
    // Checked before anything is stored, so a refused triangle leaves the mesh as it was.
    if (a >= count || b >= count || c >= count)
        throw std::out_of_range("triangle (" + std::to_string(a) + ", " + std::to_string(b) + ", " +
                                std::to_string(c) + ") names a vertex past the last of " +
                                std::to_string(count));
    triangles_.push_back({a, b, c});
}

}  // namespace zephyl::ui
