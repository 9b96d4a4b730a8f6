/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle element. A
 * press or drag is turned into a fraction of the track, then into a value that goes through Set,
 * as values from code do. Set clamps, redraws and then notifies, so listeners find the value and
 * the anchors already up to date.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Transforms.h"

namespace zephyl::ui {

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A range with the minimum above the maximum still works:
    // from 10 to 0, the value 10 gives 0.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetFillRect(engine::Element* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(engine::Element* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its bounds in order, and the minimum may be the larger one.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    // Compared after clamping: in a range of 0 to 1, setting 5 on a slider already at 1 does
    // nothing.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(*this, "onValueChanged", value);
}

const engine::Element& Slider::Track() const {
    for (const engine::Element* part : {handleRect_.Get(), fillRect_.Get()})
        if (part && part->Parent()) return *part->Parent();
    return GetElement();
}

void Slider::SetFromPointer(engine::Vec2 screenPoint) {
    const engine::Element& track = Track();
    const std::optional<engine::Vec2> local = ScreenToLocal(track, screenPoint);
    if (!local) return;
    const engine::Rect rect = track.LocalRect();
    const int axis = Axis();
    const float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0) return;
    float fraction =
        std::clamp(((axis == 0 ? local->x - rect.x : local->y - rect.y)) / length, 0.0f, 1.0f);
    if (Reversed()) fraction = 1 - fraction;
    // On a track starting at x = -50 and 200 wide, a local x of 100 is the fraction 0.75. In a
    // range of 0 to 10 that gives 7.5, or 2.5 when reversed.
    SetValue(minValue_ + fraction * (maxValue_ - minValue_));
}

void Slider::OnPress(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEvent& event) {
    // OnPress is reached only after OnPointerDown has checked this; a drag arrives directly, so it
    // checks for itself.
    if (AcceptsInput()) SetFromPointer(event.position);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    auto along = [axis](engine::Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (engine::Element* fill = fillRect_.Get()) {
        engine::Vec2 low{0, 0};
        engine::Vec2 high{1, 1};
        if (Reversed()) {
            // A reversed fill grows from the far end: at n = 0.3 it covers 0.7 to 1.
            low = along(low, 1 - n);
        } else {
            high = along(high, n);
        }
        fill->SetAnchors(low, high);
    }
    if (engine::Element* handle = handleRect_.Get()) {
        const float at = Reversed() ? 1 - n : n;
        // Both anchors meet at the value along the axis and keep the full 0 to 1 across it.
        handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
    GetElement().MarkChanged();
}

void Slider::Describe(engine::PropertyIO& io) {
    static constexpr std::array<std::string_view, 4> kDirections = {"LeftToRight", "RightToLeft",
                                                                    "BottomToTop", "TopToBottom"};
    Selectable::Describe(io);
    io.Field("minValue", minValue_);
    io.Field("maxValue", maxValue_);
    io.Field("value", value_);
    EnumField(io, "direction", direction_, kDirections);
    io.Ref("fillRect", fillRect_);
    io.Ref("handleRect", handleRect_);
}

}  // namespace zephyl::ui
