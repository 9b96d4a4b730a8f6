/*
 * Advances running moves by the caller's time step, rewriting just the y of each element's
 * position and keeping the unfinished ones for the next step.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

namespace zephyl::engine {

// Slow at the start: 0 gives 0, 0.5 about 0.29, 1 gives 1.
float Tweens::EaseInSine(float t) { return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f); }

void Tweens::MoveLocalY(Element& element, float targetY, float duration,
                        std::function<void()> onComplete) {
    tweens_.push_back({&element, element.LocalPosition().y, targetY, std::max(duration, 0.0f), 0,
                       engine_.Frame(), std::move(onComplete)});
}

void Tweens::Step(float dt) {
    // Moved aside because a completion callback may call MoveLocalY, whose push_back could
    // invalidate the references this loop holds.
    std::vector<Tween> running = std::move(tweens_);
    tweens_.clear();
    std::vector<Tween> survivors;
    survivors.reserve(running.size());
    for (Tween& tween : running) {
        Element* element = tween.element.Get();
        if (!element) continue;
        // A tween starts moving in the frame after the one that made it.
        if (tween.startFrame == engine_.Frame()) {
            survivors.push_back(std::move(tween));
            continue;
        }
        tween.elapsed += dt;
        // A zero duration finishes at its first step without a division. With duration 2 and
        // elapsed 0.5, t is 0.25.
        const float t = tween.duration <= 0 ? 1.0f : std::min(tween.elapsed / tween.duration, 1.0f);
        // Read anew each step, so changes made to x meanwhile survive.
        Vec2 position = element->LocalPosition();
        position.y = tween.fromY + (tween.toY - tween.fromY) * EaseInSine(t);
        element->SetLocalPosition(position);
        if (t < 1.0f) {
            survivors.push_back(std::move(tween));
        } else if (tween.onComplete) {
            engine_.Contain("tween completion", tween.onComplete);
        }
    }
    // Tweens started by completion callbacks went into tweens_ meanwhile.
    for (Tween& added : tweens_) survivors.push_back(std::move(added));
    tweens_ = std::move(survivors);
}

}  // namespace zephyl::engine
