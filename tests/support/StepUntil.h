#pragma once

#include <chrono>
#include <functional>

namespace zephyl::engine {
class Engine;
}

namespace zephyl::testing_support {

// Steps the engine's frames (1/60 s each) in real time, as a main loop waiting for the network
// would, until `done` holds; false when `limit` passes first.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(15));

}  // namespace zephyl::testing_support
