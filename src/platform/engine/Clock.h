#pragma once

#include <chrono>

namespace zephyl::engine {

// Where frame durations come from: real time in the desktop shell, a fixed
// virtual step in headless runs so that tests are deterministic.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call answers the nominal step).
    virtual float NextFrameDelta() = 0;
};

class RealClock final : public FrameClock {
public:
    float NextFrameDelta() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

class FixedClock final : public FrameClock {
public:
    explicit FixedClock(float step = 1.0f / 60.0f) : step_(step) {}
    float NextFrameDelta() override { return step_; }

private:
    float step_;
};

}  // namespace zephyl::engine
