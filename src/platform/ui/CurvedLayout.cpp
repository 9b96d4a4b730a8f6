/*
 * Spreads the group's children evenly over an arc by setting their 3D positions directly, again on
 * every frame, so a changed field or child list shows without a separate rebuild.
 */
#include "platform/ui/CurvedLayout.h"

#include <cmath>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

void CurvedLayout::UpdateLayout() {
    const auto& children = RectChildren();
    const std::size_t n = children.size();
    if (n == 0) return;
    // Three children over 60 degrees get a step of 30 and a start of 30, hence -30, 0 and 30. A
    // single child has no gap to divide by and stays at 0.
    const float step = n > 1 ? angleRange / static_cast<float>(n - 1) : 0;
    const float start = n > 1 ? angleRange * 0.5f : 0;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Element* child = children[i].Get();
        // A child that is gone still counts in n, so its place on the arc stays empty.
        if (!child) continue;
        const float degrees = step * static_cast<float>(i) - start;
        // π/180 as a 32-bit float.
        const float a = degrees * 0.017453292f;
        child->SetLocalPosition3({std::sin(a) * radius, 0, std::cos(a) * radius});
        if (rotateItems) child->SetLocalEulerAngles({0, -degrees, 0});
    }
}

void CurvedLayout::OnFrame(float) { UpdateLayout(); }

void CurvedLayout::Describe(engine::PropertyIO& io) {
    LayoutGroup::Describe(io);
    io.Field("radius", radius);
    io.Field("angleRange", angleRange);
    io.Field("rotateItems", rotateItems);
}

}  // namespace zephyl::ui
