/*
 * Steps a colour towards its target from time passed in by the caller, computing each step from
 * the fade's two ends so that rounding to bytes does not build up.
 */
#include "platform/ui/ColorFade.h"

#include <algorithm>
#include <cmath>

namespace zephyl::ui {

namespace {

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

std::uint8_t Between(std::uint8_t from, std::uint8_t to, float t) {
    return Channel(static_cast<float>(from) + (static_cast<float>(to) - from) * t);
}

}  // namespace

engine::Color Multiplied(engine::Color c, float by) {
    return {Channel(c.r * by), Channel(c.g * by), Channel(c.b * by), Channel(c.a * by)};
}

void ColorFade::Jump(engine::Color color) {
    from_ = to_ = current_ = color;
    duration_ = elapsed_ = 0;
}

void ColorFade::Start(engine::Color target, float duration) {
    if (duration <= 0) return Jump(target);
    // Starting from the colour on show keeps an interrupted fade from jumping.
    from_ = current_;
    to_ = target;
    duration_ = duration;
    elapsed_ = 0;
}

void ColorFade::Advance(float dt) {
    if (!Running()) return;
    // Capping at the duration makes the last step land on t = 1, the exact target, after which
    // Running() is false.
    elapsed_ = std::min(duration_, elapsed_ + std::max(dt, 0.0f));
    const float t = elapsed_ / duration_;
    current_ = {Between(from_.r, to_.r, t), Between(from_.g, to_.g, t), Between(from_.b, to_.b, t),
                Between(from_.a, to_.a, t)};
}

}  // namespace zephyl::ui
