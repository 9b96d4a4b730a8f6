#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Signal.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

// A scroll view: dragging moves `content` inside `viewport` (the element
// itself when none is given), which clips it. Clamped movement keeps the
// content covering the viewport; after a drag the content glides on with its
// speed and slows down (inertia). Movement outside a drag happens in OnFrame,
// so OnLateFrame code sees the frame's final position. After every layout the
// content is pulled back inside as well, so no frame is drawn with content
// that the next frame would move (a view's first frame included).
//
// A subclass acts on drags by overriding OnBeginDrag / OnDrag / OnEndDrag and
// calling this class's version first.
class ScrollRect : public engine::Component, public DragHandler {
public:
    static constexpr std::string_view kTypeName = "ScrollRect";

    enum class MovementType { Unrestricted, Clamped };

    // Called with the normalized position whenever the content moved.
    Signal<engine::Vec2> onValueChanged;

    engine::Element* Content() const { return content_.Get(); }
    void SetContent(engine::Element* content) { content_ = content; }
    engine::Element& Viewport() const;
    void SetViewport(engine::Element* viewport);
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical);
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia);

    bool IsDragging() const { return dragging_; }
    engine::Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // 0..1 per axis: (0, 0) shows the content's left and bottom edges, (1, 1)
    // its right and top; an axis whose content fits the viewport answers 0.
    engine::Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(engine::Vec2 position);
    // Moves the content by `delta` units of its parent (the viewport, up or right positive), as
    // the movement type allows: a wheel notch or a key, the same distance however long the
    // content is.
    void MoveContentBy(engine::Vec2 delta);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void Describe(engine::PropertyIO& io) override;

    // The Layout stage, once sizes are settled: content out of place moves back inside.
    void KeepContentInside();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

    // The content's rect and the viewport's, both in the viewport's space.
    engine::Rect ContentBounds() const;
    engine::Rect ViewBounds() const;
    // Moves the content (its anchored position) to `position`, respecting the
    // movement type, and reports the change.
    void SetContentPosition(engine::Vec2 position);

private:
    // How far the content must move to satisfy the movement type if it were
    // moved by `delta` first.
    engine::Vec2 ClampOffset(engine::Vec2 delta) const;
    std::optional<engine::Vec2> PointerInContentParent(engine::Vec2 screenPoint) const;

    engine::Weak<engine::Element> content_;
    engine::Weak<engine::Element> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // the speed left after one second

    bool dragging_ = false;
    engine::Vec2 pointerStart_{};
    engine::Vec2 contentStart_{};
    engine::Vec2 velocity_{};
    engine::Vec2 previousPosition_{};
};

}  // namespace zephyl::ui
