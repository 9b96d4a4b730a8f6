#include <gtest/gtest.h>

#include "platform/flow/FramePacer.h"

namespace zephyl::flow {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when told to, and a sleep that moves it.
TEST(FramePacerTest, PacesFramesToRealTimeOnlyWhileSomethingIsInFlight) {
    Clock::time_point now{};
    std::vector<Clock::duration> sleeps;
    bool inFlight = false;
    FramePacer pacer([&] { return inFlight; }, 16ms, [&] { return now; },
                     [&](Clock::duration d) {
                         sleeps.push_back(d);
                         now += d;
                     });

    pacer.BeforeFrame();
    pacer.BeforeFrame();
    EXPECT_TRUE(sleeps.empty());  // nothing in flight: frames take no real time

    inFlight = true;
    pacer.BeforeFrame();  // the first paced frame starts at once
    now += 4ms;           // the frame's work took 4 ms
    pacer.BeforeFrame();
    now += 20ms;  // a slow frame: no sleep after it
    pacer.BeforeFrame();
    EXPECT_EQ(sleeps, (std::vector<Clock::duration>{12ms}));

    inFlight = false;
    pacer.BeforeFrame();
    inFlight = true;
    pacer.BeforeFrame();  // a new period of pacing starts at once again
    EXPECT_EQ(sleeps.size(), 1u);
}

TEST(FramePacerTest, WithoutAPredicateNothingIsPaced) {
    int sleeps = 0;
    FramePacer pacer({}, 16ms, Clock::now, [&](Clock::duration) { ++sleeps; });
    for (int i = 0; i < 5; ++i) pacer.BeforeFrame();
    EXPECT_EQ(sleeps, 0);
}

}  // namespace
}  // namespace zephyl::flow
