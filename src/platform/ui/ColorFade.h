#pragma once

#include "platform/engine/Geometry.h"

namespace zephyl::ui {

// Scales every channel of `color` by `by`, capped at full.
engine::Color Multiplied(engine::Color color, float by);

// A colour cross-faded in a straight line, channel by channel, from the one shown to a target
// over a duration.
class ColorFade {
public:
    engine::Color Current() const { return current_; }
    engine::Color Target() const { return to_; }
    bool Running() const { return elapsed_ < duration_; }

    // Shows `color` at once, ending any fade.
    void Jump(engine::Color color);
    // Fades from the colour shown now to `target`; a duration of zero or less jumps.
    void Start(engine::Color target, float duration);
    // Moves the fade on by `dt` seconds.
    void Advance(float dt);

private:
    engine::Color from_{};
    engine::Color to_{};
    engine::Color current_{};
    float duration_ = 0;
    float elapsed_ = 0;
};

}  // namespace zephyl::ui
