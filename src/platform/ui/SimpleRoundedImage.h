#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/Image.h"

namespace zephyl::ui {

// An image whose mesh is its drawing rectangle with rounded corners: three strips and a fan of
// `TriangleNum` triangles at each corner, the corner radius `Radius` (at most half the shorter
// side). The sprite's texture follows the shape. Without a sprite it draws its colour, as over a
// white pixel; `TriangleNum` outside 1 to 20 counts as the nearer limit, and a rectangle without
// width or height draws nothing.
class SimpleRoundedImage final : public Image {
public:
    static constexpr std::string_view kTypeName = "SimpleRoundedImage";
    static constexpr std::int32_t MinTriangleNum = 1;
    static constexpr std::int32_t MaxTriangleNum = 20;

    float Radius = 0;
    std::int32_t TriangleNum = 0;

    void Describe(engine::PropertyIO& io) override;

protected:
    void PopulateMesh(VertexBuffer& buffer) override;
};

}  // namespace zephyl::ui
