/*
 * Waits for exchanges by stepping the engine in sixtieths of a second until OnReceive has added to
 * the list.
 */
#include "DeliveredExchanges.h"

#include <algorithm>

#include "RunLoopUntil.h"
#include "platform/engine/Engine.h"

namespace zephyl::testing_support {

std::shared_ptr<WebData> DeliveredExchanges::WaitForNext(engine::Engine& engine,
                                                         std::chrono::milliseconds limit,
                                                         std::chrono::microseconds rest) {
    // Counted before the first step, so earlier exchanges don't end the wait: with two in the
    // list, it takes a third.
    const std::size_t before = got.size();
    const bool delivered = RunLoopUntil([&] { engine.Step(1.0f / 60.0f); },
                                        [&] { return got.size() > before; }, limit, rest);
    return delivered ? got.back() : nullptr;
}

bool DeliveredExchanges::WaitFor(engine::Engine& engine, const std::shared_ptr<WebData>& sent,
                                 std::chrono::milliseconds limit) {
    // An exchange that is already in the list ends this wait without a step.
    return RunLoopUntil([&] { engine.Step(1.0f / 60.0f); },
                        [&] { return std::find(got.begin(), got.end(), sent) != got.end(); },
                        limit);
}

}  // namespace zephyl::testing_support
