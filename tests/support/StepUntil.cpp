/*
 * Drives an engine frame by frame until a condition holds or a steady-clock deadline passes.
 */
#include "StepUntil.h"

#include <thread>

#include "platform/engine/Engine.h"

namespace zephyl::testing_support {

bool StepUntil(engine::Engine& engine, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Tested before the deadline, so a condition that already holds succeeds without a step.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace zephyl::testing_support
