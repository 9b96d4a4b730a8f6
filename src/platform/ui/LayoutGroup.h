#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Edges.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

// A container that places its active children. The Layout stage rebuilds a
// group when its rect, its children or their rects changed since it last
// placed them; a rebuild runs four passes in this order:
//   CalculateLayoutInputHorizontal  gathers the driven children (the active
//                                   ones, in sibling order) and sizes them up
//   CalculateLayoutInputVertical
//   (a ContentSizeFitter on the element resizes it to the preferred size)
//   SetLayoutHorizontal, SetLayoutVertical  place the children
// A subclass that places its children its own way keeps the gathering and
// overrides the rest.
class LayoutGroup : public engine::Component {
public:
    const Edges& Padding() const { return padding_; }
    void SetPadding(Edges padding);
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);

    // The children the last gathering found; an entry is empty once its
    // element is gone.
    const std::vector<engine::Weak<engine::Element>>& RectChildren() const { return rectChildren_; }
    // Width and height that would hold the children with padding and spacing.
    engine::Vec2 PreferredSize() const { return preferredSize_; }

    // Runs the passes now.
    void Rebuild();
    // Runs them when an input changed; answers whether it did (the Layout stage).
    bool RebuildIfChanged();
    // Forces a rebuild in the next Layout stage (a setting changed).
    void SetDirty() { dirty_ = true; }

    void Describe(engine::PropertyIO& io) override;

protected:
    LayoutGroup() = default;

    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    void SetPreferredSize(int axis, float size);
    // Places a child `position` units from the group's left (axis 0) or top
    // (axis 1) edge with the given size on that axis, anchoring it to that edge.
    void SetChildAlongAxis(engine::Element& child, int axis, float position, float size) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t Signature() const;

    Edges padding_;
    Alignment childAlignment_ = Alignment::UpperLeft;
    std::vector<engine::Weak<engine::Element>> rectChildren_;
    engine::Vec2 preferredSize_{};
    std::uint64_t signature_ = 0;
    bool dirty_ = true;
};

}  // namespace zephyl::ui
