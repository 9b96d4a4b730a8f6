#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Weak.h"

namespace zephyl::engine {

class Element;
class Engine;

// Moves an element's local vertical position from where it is to a target over
// a duration with a sine ease-in, then calls back. A tween whose element is
// destroyed ends silently: no further move, no callback.
class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

    void MoveLocalY(Element& element, float targetY, float duration,
                    std::function<void()> onComplete = {});
    void Step(float dt);
    std::size_t Count() const { return tweens_.size(); }

    static float EaseInSine(float t);

private:
    struct Tween {
        Weak<Element> element;
        float fromY;
        float toY;
        float duration;
        float elapsed;
        std::uint64_t startFrame;
        std::function<void()> onComplete;
    };

    Engine& engine_;
    std::vector<Tween> tweens_;
};

}  // namespace zephyl::engine
