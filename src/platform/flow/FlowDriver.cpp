/*
 * Steps the engine frame by frame for a flow, counting time in sixtieths of a second. StepFor and
 * WaitFor turn seconds into a frame count and go through StepFrame, where the pacer runs before
 * the engine. The engine and views are held by pointer, so they must outlive their use here;
 * Attach swaps them while the clock and timeout carry on.
 */
#include "platform/flow/FlowDriver.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::flow {

namespace {
constexpr float kStep = 1.0f / 60.0f;

long FramesFor(double seconds, float step) {
    // A hair under a whole frame count is that count (0.5 s is 30 frames, not 31).
    return static_cast<long>(std::ceil(seconds / step - 1e-6));
}
}  // namespace

FlowDriver::FlowDriver(engine::Engine& engine, engine::ViewLoader* views)
    : engine_(&engine),
      views_(views),
      clock_(kStep),
      step_(kStep),
      pacer_({}, std::chrono::duration_cast<FramePacer::Clock::duration>(
                     std::chrono::duration<double>(kStep))) {}

void FlowDriver::Attach(engine::Engine& engine, engine::ViewLoader* views) {
    engine_ = &engine;
    views_ = views;
}

ui::UiSystem& FlowDriver::Ui() const { return ui::UiSystem::Of(*engine_); }

void FlowDriver::StepFrame() {
    pacer_.BeforeFrame();
    engine_->Step(clock_.NextFrameDelta());
}

void FlowDriver::StepFor(double seconds) {
    for (long i = FramesFor(seconds, step_); i > 0; --i) StepFrame();
}

// Probes once before any frame, so a timeout of 0 still gives one check; 1 s allows 60 frames and
// up to 61 probes.
Outcome FlowDriver::WaitFor(const std::function<Outcome()>& probe) {
    Outcome outcome = probe();
    for (long i = FramesFor(timeout_, step_); i > 0 && !outcome.passed; --i) {
        StepFrame();
        outcome = probe();
    }
    return outcome;
}

Resolution FlowDriver::Resolve(const ElementPath& path) const {
    // The qualifier is needed because the member's own name hides the free function.
    return flow::Resolve(engine_->Scene(), path);
}

}  // namespace zephyl::flow
