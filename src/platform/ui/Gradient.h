#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::ui {

// Recolours its element's mesh as a two-colour linear gradient along one axis: `color2` at the
// bottom (or left) end, `color1` at the top (or right), each vertex by where it lies between the
// mesh's extremes. The vertices' own colours are replaced, not blended. `range` stops the
// gradient short of `color1` by that fraction; `isFlip` swaps the ends. A mesh whose vertices
// all lie at one coordinate of the axis has no extent to grade over and takes `color2`.
class Gradient final : public MeshEffect {
public:
    static constexpr std::string_view kTypeName = "Gradient";

    enum class Dir { Horizontal = 0, Vertical = 1 };

    Dir dir = Dir::Vertical;
    engine::Color color1{255, 255, 255, 255};
    engine::Color color2{255, 255, 255, 255};
    float range = 0;
    bool isFlip = false;

    void ModifyMesh(VertexBuffer& buffer) override;
    void Describe(engine::PropertyIO& io) override;

    void DrawHorizontal(VertexBuffer& buffer, const std::vector<UIVertex>& vertices,
                        std::size_t count) const;
    void DrawVertical(VertexBuffer& buffer, const std::vector<UIVertex>& vertices,
                      std::size_t count) const;

private:
    void Draw(VertexBuffer& buffer, const std::vector<UIVertex>& vertices, std::size_t count,
              float (*coordinate)(const UIVertex&)) const;
};

}  // namespace zephyl::ui
