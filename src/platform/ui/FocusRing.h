#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl::ui {

// Shows where the keyboard's focus is. Its element is a root canvas of its own, sorted in front
// of every screen and without a scaler, so it works in screen pixels; its first child, a frame
// whose edges the stored view draws (the theme's accent with a white line inside, which shows
// on an accent background too), is placed around the focused control, `padding` pixels out, and
// shown only while keys are in use (KeyboardFocus::RingTarget).
class FocusRing final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FocusRing";

    float padding = 6;

    void Describe(engine::PropertyIO& io) override;

protected:
    // After the frame's moves and before its layout, so the ring is drawn where the control is.
    void OnLateFrame(float dt) override;
};

}  // namespace zephyl::ui
