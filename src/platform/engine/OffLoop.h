#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace zephyl::engine {

// How many pieces of work off the loop are running in the process: while any is, the engine
// asks for its next frame (a shell does not idle, a flow's frames keep real time), so what the
// work brings is taken at once.
std::size_t OffLoopWorkRunning();

class LoopWake;

// The loop woken whenever a piece of work off the loop ends, so that its result is taken in the
// next frame at once rather than after the rest of a frame's sleep; held weakly, null: none.
void WakeWhenOffLoopWorkEnds(std::weak_ptr<const LoopWake> wake);

namespace detail {
void CountOffLoopWork(int change);
}  // namespace detail

// A piece of work done on a thread of its own while the main loop goes on: a routine starts it
// and waits with co_await Until([&] { return work.IsDone(); }), then takes the result. The work
// must own what it reads (capture by value). Dropping the handle never waits: the thread finishes
// on its own and its result is thrown away.
template <class Result>
class OffLoop {
public:
    explicit OffLoop(std::function<Result()> work) : state_(std::make_shared<State>()) {
        detail::CountOffLoopWork(+1);
        std::thread([state = state_, work = std::move(work)] {
            try {
                state->result.emplace(work());
            } catch (...) {
                state->error = std::current_exception();
            }
            state->done.store(true, std::memory_order_release);
            detail::CountOffLoopWork(-1);
        }).detach();
    }

    bool IsDone() const { return state_->done.load(std::memory_order_acquire); }

    // Once done: the result, or what the work threw, thrown here.
    Result Take() {
        if (state_->error) std::rethrow_exception(state_->error);
        return std::move(*state_->result);
    }

private:
    struct State {
        std::optional<Result> result;
        std::exception_ptr error;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<State> state_;
};

}  // namespace zephyl::engine
