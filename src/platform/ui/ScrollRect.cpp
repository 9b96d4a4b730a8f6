/*
 * Moves a content element inside a viewport by drag, glide, layout correction or direct call. All
 * these paths end in SetContentPosition, which adds the correction from ClampOffset and raises
 * onValueChanged only if the content really moved. OnFrame measures the speed during a drag and
 * spends it afterwards, with previousPosition_ carrying the position from one frame to the next.
 * Between OnEnable and OnDisable the view is listed with the layout stage and has a clip
 * registered for drawing.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {
constexpr float kStopSpeed = 1;  // units a second below which gliding stops
}

engine::Element& ScrollRect::Viewport() const {
    engine::Element* viewport = viewport_.Get();
    return viewport ? *viewport : GetElement();
}

void ScrollRect::SetViewport(engine::Element* viewport) {
    viewport_ = viewport;
    // An inactive view needs nothing here, since OnEnable adds the clip with whatever viewport is
    // set by then.
    if (IsActive()) UiSystem::Of(*this).Drawing().AddClip(*this, Viewport());
}

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ScrollRect::SetInertia(bool inertia) {
    inertia_ = inertia;
    if (!inertia) velocity_ = {};
}

engine::Rect ScrollRect::ContentBounds() const {
    const engine::Element* content = content_.Get();
    return content ? RectInSpaceOf(*content, Viewport()) : engine::Rect{};
}

engine::Rect ScrollRect::ViewBounds() const { return Viewport().LocalRect(); }

// Works on the bounds as they would be after the move and returns the extra shift needed on each
// axis. With a view from 0 to 100 and a content from -200 to 100, a delta of -30 gives -230 to 70;
// the top falls 30 short, so the offset is +30 and cancels the move.
engine::Vec2 ScrollRect::ClampOffset(engine::Vec2 delta) const {
    engine::Vec2 offset{};
    const engine::Element* content = content_.Get();
    if (movementType_ == MovementType::Unrestricted || !content) return offset;
    const engine::Rect c = ContentBounds();
    const engine::Rect v = ViewBounds();
    engine::Vec2 low = c.Min() + delta;
    engine::Vec2 high = c.Max() + delta;
    // A content smaller than the view counts as the view's size, grown around its pivot.
    const engine::Vec2 pivot = content->Rect().pivot;
    const engine::Vec2 excess = v.Size() - (high - low);
    // A content 40 high in a view 100 high has an excess of 60. With pivot 1 all of it goes below,
    // so the content rests at the top; with pivot 0.5 it gets 30 on either side and rests in the
    // middle.
    if (excess.x > 0) {
        low.x -= excess.x * pivot.x;
        high.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        low.y -= excess.y * pivot.y;
        high.y += excess.y * (1 - pivot.y);
    }
    // After the growth above, the content is at least as large as the view, so it cannot leave a
    // gap at both ends at once and one branch is enough. An axis that is switched off gets no
    // correction.
    if (horizontal_) {
        if (low.x > v.x) {
            offset.x = v.x - low.x;
        } else if (high.x < v.x + v.width) {
            offset.x = v.x + v.width - high.x;
        }
    }
    if (vertical_) {
        if (high.y < v.y + v.height) {
            offset.y = v.y + v.height - high.y;
        } else if (low.y > v.y) {
            offset.y = v.y - low.y;
        }
    }
    // The bounds are seen through the screen's scale, which rarely divides the units evenly:
    // a content in its place can look a hair off, one way and then the other, and would be moved
    // (and drawn again) every frame.
    constexpr float kHair = 1e-3f;
    if (std::abs(offset.x) < kHair) offset.x = 0;
    if (std::abs(offset.y) < kHair) offset.y = 0;
    return offset;
}

// ClampOffset measures the content where it is now, so it is given the difference and not the new
// position. The early return on an unchanged position keeps the calls made every frame and after
// layout from raising the signal for nothing.
void ScrollRect::SetContentPosition(engine::Vec2 position) {
    engine::Element* content = content_.Get();
    if (!content) return;
    const engine::Vec2 current = content->Rect().anchoredPosition;
    position = position + ClampOffset(position - current);
    if (position == current) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Raise(*this, "onValueChanged", NormalizedPosition());
}

// The share of the hidden length that lies before the view's lower edge. A content 300 high in a
// view of 100 hides 200; with its bottom 50 below the view's, the answer is 50 / 200 = 0.25.
engine::Vec2 ScrollRect::NormalizedPosition() const {
    const engine::Rect c = ContentBounds();
    const engine::Rect v = ViewBounds();
    const engine::Vec2 hidden = c.Size() - v.Size();
    return {hidden.x > 0 ? (v.x - c.x) / hidden.x : 0, hidden.y > 0 ? (v.y - c.y) / hidden.y : 0};
}

void ScrollRect::MoveContentBy(engine::Vec2 delta) {
    if (const engine::Element* content = content_.Get())
        SetContentPosition(content->Rect().anchoredPosition + delta);
}

// The inverse of NormalizedPosition: 0.25 of 200 hidden units wants the content's bottom 50 below
// the view's, and the distance from its present place is added to the anchored position. An axis
// with nothing hidden keeps its position, which also avoids a meaningless division range.
void ScrollRect::SetNormalizedPosition(engine::Vec2 normalized) {
    engine::Element* content = content_.Get();
    if (!content) return;
    const engine::Rect c = ContentBounds();
    const engine::Rect v = ViewBounds();
    const engine::Vec2 hidden = c.Size() - v.Size();
    engine::Vec2 position = content->Rect().anchoredPosition;
    if (hidden.x > 0) position.x += (v.x - normalized.x * hidden.x) - c.x;
    if (hidden.y > 0) position.y += (v.y - normalized.y * hidden.y) - c.y;
    SetContentPosition(position);
}

// The parent's space is used because it stays still while the content moves; measured in the
// content's own space, the pointer would shift with each drag step.
std::optional<engine::Vec2> ScrollRect::PointerInContentParent(engine::Vec2 screenPoint) const {
    const engine::Element* content = content_.Get();
    if (!content || !content->Parent()) return std::nullopt;
    return ScreenToLocal(*content->Parent(), screenPoint);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    const engine::Element* content = content_.Get();
    const std::optional<engine::Vec2> pointer = PointerInContentParent(event.position);
    if (!IsActive() || !content || !pointer) return;
    pointerStart_ = *pointer;
    contentStart_ = content->Rect().anchoredPosition;
    dragging_ = true;
}

// The target is the start position plus the pointer's whole travel, not a sum of steps. A finger
// that overshoots an edge by 30 units must come back those 30 before the content follows again, so
// the two stay aligned.
void ScrollRect::OnDrag(const PointerEvent& event) {
    const std::optional<engine::Vec2> pointer = PointerInContentParent(event.position);
    if (!dragging_ || !pointer) return;
    const engine::Vec2 moved = *pointer - pointerStart_;
    SetContentPosition({contentStart_.x + (horizontal_ ? moved.x : 0),
                        contentStart_.y + (vertical_ ? moved.y : 0)});
}

// The velocity is kept, as the glide in OnFrame starts from it.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnFrame(float dt) {
    engine::Element* content = content_.Get();
    // The speed below is a division by dt, so a frame without elapsed time is skipped.
    if (!content || dt <= 0) return;
    if (dragging_) {
        if (inertia_) {
            const engine::Vec2 now = content->Rect().anchoredPosition;
            const engine::Vec2 measured = (now - previousPosition_) * (1.0f / dt);
            // Smooths out uneven pointer steps. At dt 0.02 a fifth of the difference is taken, so
            // a steady 500 read from rest gives 100, then 180; from dt 0.1 up the measured speed
            // is taken whole. A finger held still brings the speed down, so letting go after a
            // pause hardly glides.
            velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10);
        }
    } else {
        engine::Vec2 target = content->Rect().anchoredPosition;
        if (inertia_) {
            // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
            // speed of 1000 is 135 after one second, however many frames that took.
            const float keep = std::pow(decelerationRate_, dt);
            velocity_ = velocity_ * keep;
            // The decay alone would only approach zero, so this cut-off brings the content to
            // rest.
            if (std::abs(velocity_.x) < kStopSpeed) velocity_.x = 0;
            if (std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
            target = target + velocity_ * dt;
        } else {
            velocity_ = {};
        }
        // Also pulls the content back in when it or the viewport changed size.
        SetContentPosition(target);
        // A difference from the target means the content was stopped on that axis. Only that axis
        // loses its speed; the other glides on.
        const engine::Vec2 reached = content->Rect().anchoredPosition;
        if (reached.x != target.x) velocity_.x = 0;
        if (reached.y != target.y) velocity_.y = 0;
    }
    previousPosition_ = content->Rect().anchoredPosition;
}

void ScrollRect::KeepContentInside() {
    if (const engine::Element* content = content_.Get())
        SetContentPosition(content->Rect().anchoredPosition);
}

// Taking the present position here keeps the first measured speed from including a move made while
// the view was disabled.
void ScrollRect::OnEnable() {
    UiSystem::Of(*this).Layout().ScrollViews().Add(this);
    UiSystem::Of(*this).Drawing().AddClip(*this, Viewport());
    if (const engine::Element* content = content_.Get())
        previousPosition_ = content->Rect().anchoredPosition;
}

void ScrollRect::OnDisable() {
    UiSystem::Of(*this).Layout().ScrollViews().Remove(this);
    UiSystem::Of(*this).Drawing().RemoveClip(*this);
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Describe(engine::PropertyIO& io) {
    // The names follow the order of the MovementType enumerators, and the two must be changed
    // together.
    static constexpr std::array<std::string_view, 2> kMovements = {"Unrestricted", "Clamped"};
    io.Ref("content", content_);
    io.Ref("viewport", viewport_);
    io.Field("horizontal", horizontal_);
    io.Field("vertical", vertical_);
    EnumField(io, "movementType", movementType_, kMovements);
    io.Field("inertia", inertia_);
    io.Field("decelerationRate", decelerationRate_);
}

}  // namespace zephyl::ui
