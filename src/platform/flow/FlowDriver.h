#pragma once

#include <functional>

#include "platform/engine/Clock.h"
#include "platform/flow/ElementPath.h"
#include "platform/flow/FramePacer.h"
#include "platform/flow/Outcome.h"

namespace zephyl::engine {
class Engine;
class ViewLoader;
}  // namespace zephyl::engine

namespace zephyl::ui {
class UiSystem;
}

namespace zephyl::flow {

// What commands work with: the engine stepped frame by frame in virtual time
// (1/60 s a frame), the bound for expectations, and paths into the tree.
class FlowDriver {
public:
    static constexpr double kDefaultTimeout = 10;

    // `views` may be null when the run has no stored views to show.
    FlowDriver(engine::Engine& engine, engine::ViewLoader* views);

    engine::Engine& GetEngine() const { return *engine_; }
    // Drives another engine from the next frame on (an app started again); the timeout, the
    // pacing and the virtual clock carry over.
    void Attach(engine::Engine& engine, engine::ViewLoader* views);
    ui::UiSystem& Ui() const;
    engine::ViewLoader* Views() const { return views_; }
    // Paces frames to real time while the predicate answers true (see FramePacer).
    void SetInFlight(std::function<bool()> inFlight) { pacer_.SetInFlight(std::move(inFlight)); }

    float FrameStep() const { return step_; }
    void StepFrame();
    // Frames until `seconds` of virtual time have passed.
    void StepFor(double seconds);

    double Timeout() const { return timeout_; }
    void SetTimeout(double seconds) { timeout_ = seconds; }
    // Checks at once and then after every frame until the probe passes or the
    // timeout has passed; answers the last outcome.
    Outcome WaitFor(const std::function<Outcome()>& probe);

    Resolution Resolve(const ElementPath& path) const;

private:
    engine::Engine* engine_;
    engine::ViewLoader* views_;
    engine::FixedClock clock_;
    float step_;
    FramePacer pacer_;
    double timeout_ = kDefaultTimeout;
};

}  // namespace zephyl::flow
