#pragma once

#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/Graphic.h"

namespace zephyl::ui {

// What an input field draws over its text while it has the focus: the selection, the
// composition's underline, the caret and the focus line, as plain coloured rectangles in the
// overlay's own space. The field sets them whole; the same set again rebuilds nothing, so a
// caret that does not blink costs no drawing. It never takes a tap.
class InputFieldOverlay final : public Graphic {
public:
    struct Shape {
        engine::Rect rect;
        engine::Color color;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    InputFieldOverlay() { SetRaycastTarget(false); }

    const std::vector<Shape>& Shapes() const { return shapes_; }
    void SetShapes(std::vector<Shape> shapes);

protected:
    void PopulateMesh(VertexBuffer& buffer) override;

private:
    std::vector<Shape> shapes_;
};

}  // namespace zephyl::ui
