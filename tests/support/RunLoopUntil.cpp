/*
 * Polls a condition against a steady-clock deadline, which changes to the wall clock don't move.
 */
#include "RunLoopUntil.h"

#include <thread>

namespace zephyl::testing_support {

bool RunLoopUntil(const std::function<void()>& turn, const std::function<bool()>& done,
                  std::chrono::milliseconds limit, std::chrono::microseconds rest) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Looked at only after the condition, so one met during the last rest still counts.
        if (std::chrono::steady_clock::now() > deadline) return false;
        turn();
        if (rest.count() > 0)
            std::this_thread::sleep_for(rest);
        else
            std::this_thread::yield();
    }
    return true;
}

}  // namespace zephyl::testing_support
