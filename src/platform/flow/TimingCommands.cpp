/*
 * Lets virtual time pass, sets the bound for later waiting, and checks that the screen has come to
 * rest. The handlers work through the driver, which steps the frames; ExpectIdle also hooks into
 * the engine's draw stage for the length of its wait.
 */
#include "platform/flow/TimingCommands.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/Numbers.h"

namespace zephyl::flow {

namespace {

// The parsed number is dereferenced without a test, here and in the other handlers, which rely on
// their argument being registered as K::Number. A handler added without that kind has to check the
// result itself.
Outcome Wait(FlowDriver& driver, const FlowCommand& command) {
    driver.StepFor(*ParseDecimal(command.args[0]));
    return Outcome::Pass();
}

Outcome Timeout(FlowDriver& driver, const FlowCommand& command) {
    driver.SetTimeout(*ParseDecimal(command.args[0]));
    return Outcome::Pass();
}

// What is on the screen has settled: for that much virtual time no frame draws, and none asks for
// the next one at once (an animation would).
Outcome ExpectIdle(FlowDriver& driver, const FlowCommand& command) {
    engine::Engine& engine = driver.GetEngine();
    std::size_t busy = 0, frames = 0;
    // Counts the frames that reach the draw stage. The callback holds a reference to the local
    // busy, so the stage must be removed before this function returns.
    const std::uint64_t stage =
        engine.AddStage(engine::Engine::Stage::Draw, [&](float) { ++busy; });
    const std::uint64_t first = engine.Frame();
    driver.StepFor(*ParseDecimal(command.args[0]));
    engine.RemoveStage(stage);
    frames = static_cast<std::size_t>(engine.Frame() - first);
    // Both conditions must hold. With expect-idle 2, about 120 frames pass; three drawn ones give
    // "drawn in 3 of 120 frames", and a pending request alone fails with 0 drawn.
    if (busy == 0 && !engine.NextFrameRequested()) return Outcome::Pass();
    return Outcome::Fail("drawn in " + std::to_string(busy) + " of " + std::to_string(frames) +
                         " frames" + (engine.NextFrameRequested() ? ", and asking for more" : ""));
}

}  // namespace

void AddTimingCommands(CommandRegistry& commands) {
    using K = ArgKind;
    commands.AddSection("Timing",
                        "Virtual time: a frame is 1/60 s, paced to real time only while a request "
                        "is in flight.");
    commands.AddAction(
        {{"wait SECONDS", {K::Number}}, "lets that much virtual time pass", "wait 1.5"}, Wait);
    commands.AddAction({{"timeout SECONDS", {K::Number}},
                        "the bound for the waiting of later commands (10 at the start)",
                        "timeout 0.5"},
                       Timeout);
    commands.AddAction({{"expect-idle SECONDS", {K::Number}},
                        "lets that much virtual time pass and fails when any of its frames was "
                        "drawn or asked for the next one at once: what is on the screen has "
                        "settled",
                        "expect-idle 2"},
                       ExpectIdle);
}

}  // namespace zephyl::flow
