#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/LoopWake.h"
#include "platform/engine/OffLoop.h"
#include "platform/engine/Routine.h"

namespace zephyl::engine {
namespace {

constexpr float kRoutineStep = 0.1f;

struct Host : Component {
    static constexpr std::string_view kTypeName = "Host";
    std::vector<std::string> trace;
    bool flag = false;

    Routine Steps() {
        trace.push_back("start");
        co_await NextFrame();
        trace.push_back("next@" + std::to_string(GetEngine().Frame()));
        co_await Seconds(0.25);
        trace.push_back("seconds@" + std::to_string(GetEngine().Frame()));
        co_await Until([this] { return flag; });
        trace.push_back("until@" + std::to_string(GetEngine().Frame()));
        co_await EndOfFrame();
        trace.push_back("end@" + std::to_string(GetEngine().Frame()));
    }

    // Waits once before throwing, so the exception arises inside Step and not in the call that
    // starts the routine.
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
};

TEST(RoutineTest, WaitsResumeAtTheirFrames) {
    Engine engine;
    Host& host = engine.CreateRoot("e").AddComponent<Host>();
    host.StartRoutine(host.Steps());
    EXPECT_EQ(host.trace, (std::vector<std::string>{"start"}));  // runs at once to its first wait

    EXPECT_EQ(engine.NextWake(), std::numeric_limits<double>::infinity());
    engine.Step(kRoutineStep);  // frame 1, t=0.1: next frame
    // A routine waiting for its time asks an idle shell to wake it then, in every frame until.
    EXPECT_NEAR(engine.NextWake(), 0.1 + 0.25, 1e-6);  // frame times are floats
    engine.Step(kRoutineStep);                         // frame 2, t=0.2
    EXPECT_NEAR(engine.NextWake(), 0.1 + 0.25, 1e-6);  // frame times are floats
    engine.Step(kRoutineStep);  // frame 3, t=0.3: 0.25 s after frame 1 has passed
    // Frame 1's time was 0.1, so the wake time is 0.35: frame 4 (t=0.4).
    EXPECT_EQ(host.trace, (std::vector<std::string>{"start", "next@1"}));
    engine.Step(kRoutineStep);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"start", "next@1", "seconds@4"}));
    EXPECT_EQ(engine.NextWake(), std::numeric_limits<double>::infinity()) << "nothing is due";

    engine.Step(kRoutineStep);
    host.flag = true;
    engine.Step(kRoutineStep);  // frame 6: the predicate holds, then the end of the same frame
    EXPECT_EQ(host.trace,
              (std::vector<std::string>{"start", "next@1", "seconds@4", "until@6", "end@6"}));
    EXPECT_FALSE(host.HasRoutines());
}

TEST(RoutineTest, StoppedOnDestroyAndNeverResumed) {
    Engine engine;
    Element& e = engine.CreateRoot("e");
    Host& host = e.AddComponent<Host>();
    host.StartRoutine(host.Steps());
    Weak<Host> weak = &host;
    e.Destroy();
    engine.Step(kRoutineStep);  // the routine may resume in this frame: the element is still there
    EXPECT_FALSE(weak.Alive());
    for (int i = 0; i < 10; ++i)
        engine.Step(kRoutineStep);  // nothing may touch the freed component
}

TEST(RoutineTest, StopAllRoutinesFromOutside) {
    Engine engine;
    Host& host = engine.CreateRoot("e").AddComponent<Host>();
    host.StartRoutine(host.Steps());
    host.StopAllRoutines();
    engine.Step(kRoutineStep);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(host.HasRoutines());
}

TEST(RoutineTest, InactiveElementPausesItsRoutines) {
    Engine engine;
    Element& e = engine.CreateRoot("e");
    Host& host = e.AddComponent<Host>();
    host.StartRoutine(host.Steps());
    e.SetActive(false);
    engine.Step(kRoutineStep);
    EXPECT_EQ(host.trace.size(), 1u);
    e.SetActive(true);
    engine.Step(kRoutineStep);
    EXPECT_EQ(host.trace.size(), 2u);
}

TEST(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    std::size_t errors = 0;
    EngineLog log([&](EngineLog::Level level, std::string_view line) {
        if (level == EngineLog::Level::Error &&
            line.find("routine broke") != std::string_view::npos)
            ++errors;
    });
    Engine engine(&log);
    Host& host = engine.CreateRoot("e").AddComponent<Host>();
    host.StartRoutine(host.Failing());
    engine.Step(kRoutineStep);
    engine.Step(kRoutineStep);
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(host.HasRoutines());
}

TEST(RoutineTest, WorkOffTheLoopHandsOverItsResultOrWhatItThrew) {
    OffLoop<int> answer([] { return 42; });
    OffLoop<int> failure([]() -> int { throw std::runtime_error("no answer"); });
    while (!answer.IsDone() || !failure.IsDone()) std::this_thread::yield();
    EXPECT_EQ(answer.Take(), 42);
    EXPECT_THROW(failure.Take(), std::runtime_error);

    // Dropped before it ends: nothing waits, and the work still ends on its own.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    {
        OffLoop<int> dropped([released, &ended] {
            released.wait();
            ended.set_value();
            return 0;
        });
    }
    release.set_value();
    EXPECT_EQ(end.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// Its result is taken the frame it is done: the end of every piece of work wakes the loop that
// was named, and none once it is unnamed.
TEST(RoutineTest, WorkOffTheLoopWakesTheNamedLoopWhenItEnds) {
    auto wake = std::make_shared<LoopWake>();
    std::promise<void> woken;
    std::future<void> wokenOnce = woken.get_future();
    std::atomic<int> wakes{0};
    wake->Set([&] {
        if (wakes.fetch_add(1) == 0) woken.set_value();
    });
    WakeWhenOffLoopWorkEnds(wake);
    OffLoop<int> work([] { return 1; });
    EXPECT_EQ(wokenOnce.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    WakeWhenOffLoopWorkEnds({});
    OffLoop<int> unheard([] { return 2; });
    while (!unheard.IsDone()) std::this_thread::yield();
    while (OffLoopWorkRunning() > 0) std::this_thread::yield();
    EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
}  // namespace zephyl::engine
