/*
 * Counts off-loop work in one process-wide atomic and wakes the last registered loop, if it still
 * exists, whenever a piece ends.
 */
#include "platform/engine/OffLoop.h"

#include <mutex>

#include "platform/engine/LoopWake.h"

namespace zephyl::engine {

namespace {
std::atomic<std::size_t> running{0};

std::mutex wakeMutex;
std::weak_ptr<const LoopWake> wakeOnEnd;

void WakeTheLoop() {
    std::shared_ptr<const LoopWake> wake;
    {
        std::lock_guard lock(wakeMutex);
        wake = wakeOnEnd.lock();
    }
    // Called outside wakeMutex; the local shared_ptr keeps the LoopWake alive until it returns.
    if (wake) wake->Wake();
}
}  // namespace

std::size_t OffLoopWorkRunning() { return running.load(std::memory_order_acquire); }

void WakeWhenOffLoopWorkEnds(std::weak_ptr<const LoopWake> wake) {
    std::lock_guard lock(wakeMutex);
    wakeOnEnd = std::move(wake);
}

namespace detail {
void CountOffLoopWork(int change) {
    if (change > 0)
        running.fetch_add(1, std::memory_order_acq_rel);
    else {
        // Lowered before the wake, so the woken loop no longer counts this piece.
        running.fetch_sub(1, std::memory_order_acq_rel);
        WakeTheLoop();
    }
}
}  // namespace detail

}  // namespace zephyl::engine
