#pragma once

#include <chrono>
#include <functional>

namespace zephyl::flow {

// Headless frames take no real time, except while something outside is in
// flight (an HTTP request): then each frame waits until one frame step of
// real time has passed since the previous one, so that the network and the
// app's clock keep their real relation. The in-flight question is asked of a
// predicate the app provides; without one, frames are never paced.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::duration)>;

    FramePacer(std::function<bool()> inFlight, Clock::duration step, Now now = Clock::now,
               Sleep sleep = {});

    void SetInFlight(std::function<bool()> inFlight) { inFlight_ = std::move(inFlight); }
    // Called before each frame; sleeps when pacing.
    void BeforeFrame();

private:
    std::function<bool()> inFlight_;
    Clock::duration step_;
    Now now_;
    Sleep sleep_;
    Clock::time_point last_{};
    bool pacing_ = false;
};

}  // namespace zephyl::flow
