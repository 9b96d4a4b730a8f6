#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

// A value between a minimum and a maximum (0 and 1 unless the view says
// otherwise), chosen by pressing or dragging along the slider. The fill rect
// stretches from the start to the value and the handle sits at the value.
class Slider : public Selectable, public DragHandler {
public:
    static constexpr std::string_view kTypeName = "Slider";

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Called with the new value whenever it changes, by the user or from code
    // through SetValue; setting the value it already has calls nothing.
    Signal<float> onValueChanged;

    float GetValue() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // The value as a fraction of the range.
    float NormalizedValue() const;
    Direction GetDirection() const { return direction_; }
    void SetFillRect(engine::Element* fill);
    void SetHandleRect(engine::Element* handle);

    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnEnable() override { UpdateVisuals(); }
    void OnPress(const PointerEvent& event) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(engine::Vec2 screenPoint);
    void UpdateVisuals();
    // The rect the pointer is measured against: the handle's or the fill's
    // parent, else the slider itself.
    const engine::Element& Track() const;
    bool Reversed() const;
    int Axis() const;

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    engine::Weak<engine::Element> fillRect_;
    engine::Weak<engine::Element> handleRect_;
};

}  // namespace zephyl::ui
