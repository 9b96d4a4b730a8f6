#include "platform/engine/Clock.h"

namespace zephyl::engine {

float RealClock::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0f / 60.0f;
    }
    std::chrono::duration<float> delta = now - last_;
    last_ = now;
    // A long stall (a debugger, a suspended laptop) must not make every timer
    // fire at once; a quarter second is the most one frame may advance.
    return delta.count() > 0.25f ? 0.25f : delta.count();
}

}  // namespace zephyl::engine
