/*
 * Measures and places children along one main axis, with the same code serving rows and columns.
 * Measuring turns the gathered children into a preferred size; placing then walks the same list
 * with the rect the element has by that time. Axis 0 is x and axis 1 is y throughout, including
 * the index into the child control flags.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

namespace {
float Along(engine::Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void LinearLayoutGroup::SetSpacing(float spacing) {
    if (spacing_ == spacing) return;
    spacing_ = spacing;
    SetDirty();
}

void LinearLayoutGroup::SetChildControl(bool width, bool height) {
    if (childControl_[0] == width && childControl_[1] == height) return;
    childControl_[0] = width;
    childControl_[1] = height;
    SetDirty();
}

void LinearLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call gathers the children, so it must come before measuring; the vertical pass
    // reuses the list it built.
    LayoutGroup::CalculateLayoutInputHorizontal();
    MeasureAlong(0);
}

void LinearLayoutGroup::CalculateLayoutInputVertical() { MeasureAlong(1); }

// The result is negative when the padding is larger than the rect; ChildSize clamps it before
// giving a child a size.
float LinearLayoutGroup::InnerLength(int axis) const {
    const engine::Rect rect = GetElement().LocalRect();
    const Edges& p = Padding();
    return axis == 0 ? rect.width - p.left - p.right : rect.height - p.top - p.bottom;
}

float LinearLayoutGroup::ChildSize(const engine::Element& child, int axis) const {
    if (!childControl_[axis]) return Along(child.LocalRect().Size(), axis);
    const float inner = std::max(0.0f, InnerLength(axis));
    if (axis != axis_) return inner;
    const auto count = static_cast<float>(RectChildren().size());
    // The gaps come off before the length is shared: 200 inside, spacing 10 and 3 children give
    // (200 - 20) / 3 = 60 each. Gaps wider than the space give 0, not a negative size.
    return count > 0 ? std::max(0.0f, (inner - spacing_ * (count - 1)) / count) : 0;
}

void LinearLayoutGroup::MeasureAlong(int axis) {
    const Edges& p = Padding();
    float content = 0;
    std::size_t counted = 0;
    for (const auto& handle : RectChildren()) {
        const engine::Element* child = handle.Get();
        if (!child) continue;
        // A controlled child counts as 0, because its size comes from the group and measuring it
        // would feed the group's own result back in. Uncontrolled widths 30, 50 and 20 in a row
        // with spacing 5 and padding 10 on each side prefer 100 + 10 + 20 = 130.
        const float size = childControl_[axis] ? 0 : Along(child->LocalRect().Size(), axis);
        content = axis == axis_ ? content + size : std::max(content, size);
        ++counted;
    }
    if (axis == axis_ && counted > 1) content += spacing_ * static_cast<float>(counted - 1);
    SetPreferredSize(axis, content + (axis == 0 ? p.left + p.right : p.top + p.bottom));
}

void LinearLayoutGroup::PlaceAlong(int axis) {
    const Edges& p = Padding();
    const float start = axis == 0 ? p.left : p.top;
    const float inner = InnerLength(axis);
    const float alignment = Along(AlignmentFraction(ChildAlignment()), axis);

    if (axis != axis_) {
        for (const auto& handle : RectChildren()) {
            if (engine::Element* child = handle.Get()) {
                const float size = ChildSize(*child, axis);
                SetChildAlongAxis(*child, axis, start + (inner - size) * alignment, size);
            }
        }
        return;
    }
    // The total has to be known before the first child is placed, since alignment shifts the row
    // as a whole. With 100 inside, a total of 140 and a fraction of 0.5, the row starts 20 before
    // the padding edge and overflows equally at both ends.
    float total = 0;
    std::size_t count = 0;
    for (const auto& handle : RectChildren()) {
        if (const engine::Element* child = handle.Get()) {
            total += ChildSize(*child, axis);
            ++count;
        }
    }
    if (count > 1) total += spacing_ * static_cast<float>(count - 1);
    float position = start + (inner - total) * alignment;
    for (const auto& handle : RectChildren()) {
        if (engine::Element* child = handle.Get()) {
            const float size = ChildSize(*child, axis);
            SetChildAlongAxis(*child, axis, position, size);
            position += size + spacing_;
        }
    }
}

void LinearLayoutGroup::Describe(engine::PropertyIO& io) {
    // The base call marks the group dirty, which covers the fields below too, as the flag lasts
    // until the next rebuild.
    LayoutGroup::Describe(io);
    io.Field("spacing", spacing_);
    io.Field("childControlWidth", childControl_[0]);
    io.Field("childControlHeight", childControl_[1]);
}

}  // namespace zephyl::ui
