/*
 * Keeps the rectangles an input field hands over and turns each into a quad in list order.
 */
#include "platform/ui/InputFieldOverlay.h"

namespace zephyl::ui {

void InputFieldOverlay::SetShapes(std::vector<Shape> shapes) {
    if (shapes == shapes_) return;
    shapes_ = std::move(shapes);
    SetVerticesDirty();
}

void InputFieldOverlay::PopulateMesh(VertexBuffer& buffer) {
    for (const Shape& shape : shapes_) AddQuad(buffer, shape.rect, {}, shape.color);
}

}  // namespace zephyl::ui
