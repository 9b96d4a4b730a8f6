#include "DeliveredExchanges.h"

#include "RunLoopUntil.h"
#include "platform/engine/Engine.h"

namespace zephyl::testing_support {

std::shared_ptr<WebData> DeliveredExchanges::WaitForNext(engine::Engine& engine,
                                                         std::chrono::milliseconds limit,
                                                         std::chrono::microseconds rest) {
    const std::size_t before = got.size();
    const bool delivered = RunLoopUntil([&] { engine.Step(1.0f / 60.0f); },
                                        [&] { return got.size() > before; }, limit, rest);
    return delivered ? got.back() : nullptr;
}

}  // namespace zephyl::testing_support
