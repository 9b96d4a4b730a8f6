/*
 * Holds frames back to real time while the predicate reports something in flight.
 */
#include "platform/flow/FramePacer.h"

#include <thread>

namespace zephyl::flow {

FramePacer::FramePacer(std::function<bool()> inFlight, Clock::duration step, Now now, Sleep sleep)
    : inFlight_(std::move(inFlight)), step_(step), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (!sleep_) sleep_ = [](Clock::duration d) { std::this_thread::sleep_for(d); };
}

void FramePacer::BeforeFrame() {
    if (!inFlight_ || !inFlight_()) {
        // Forgets the rhythm, so the first frame of the next paced stretch runs without a sleep.
        pacing_ = false;
        return;
    }
    Clock::time_point now = now_();
    if (pacing_ && now < last_ + step_) {
        sleep_(last_ + step_ - now);
        // Read again because a sleep may last longer than asked.
        now = now_();
    }
    last_ = now;
    pacing_ = true;
}

}  // namespace zephyl::flow
