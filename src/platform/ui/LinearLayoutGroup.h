#pragma once

#include "platform/ui/LayoutGroup.h"

namespace zephyl::ui {

// Places the children in one row (horizontal) or one column (vertical), in
// sibling order, `spacing` apart inside the padding. The row as a whole and
// each child across it are placed by the child alignment. A child keeps its
// own size unless the group controls that axis: then the children share the
// length of the row equally, and across the row each fills the padded area.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return childControl_[0]; }
    bool ChildControlHeight() const { return childControl_[1]; }
    void SetChildControl(bool width, bool height);

    void Describe(engine::PropertyIO& io) override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { PlaceAlong(0); }
    void SetLayoutVertical() override { PlaceAlong(1); }

private:
    float ChildSize(const engine::Element& child, int axis) const;
    float InnerLength(int axis) const;
    void MeasureAlong(int axis);
    void PlaceAlong(int axis);

    int axis_;  // 0: a row, 1: a column
    float spacing_ = 0;
    bool childControl_[2] = {false, false};
};

}  // namespace zephyl::ui
