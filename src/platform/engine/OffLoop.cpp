#include "platform/engine/OffLoop.h"

namespace zephyl::engine {

namespace {
std::atomic<std::size_t> running{0};
}  // namespace

std::size_t OffLoopWorkRunning() { return running.load(std::memory_order_acquire); }

namespace detail {
void CountOffLoopWork(int change) {
    if (change > 0)
        running.fetch_add(1, std::memory_order_acq_rel);
    else
        running.fetch_sub(1, std::memory_order_acq_rel);
}
}  // namespace detail

}  // namespace zephyl::engine
