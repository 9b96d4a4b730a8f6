#pragma once

#include <chrono>
#include <functional>

namespace zephyl::testing_support {

// Turns a main loop in real time until `done` holds, as the app's loop waits for the network:
// checks `done`, runs one `turn` (a frame of the engine, a pump of the HTTP client, or nothing
// when only other threads have work), rests, and again; false when `limit` passes first. The
// rest leaves the processor to those threads; a benchmark that times the wait itself rests for
// zero, which only yields.
bool RunLoopUntil(const std::function<void()>& turn, const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(15),
                  std::chrono::microseconds rest = std::chrono::milliseconds(1));

}  // namespace zephyl::testing_support
