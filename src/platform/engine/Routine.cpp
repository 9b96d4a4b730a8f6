/*
 * Manages the ownership of coroutine frames and writes down, at each co_await, what the routine
 * waits for and in which frame it stopped; resuming is left to the reader of those notes.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace zephyl::engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner, so it goes first; other is then emptied so
        // that its destructor leaves the moved frame alone.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
void MarkSuspended(Routine::promise_type& p, Routine::Wait wait) {
    p.wait = wait;
    p.suspendedFrame = p.engine ? p.engine->Frame() : 0;
    p.suspendedAtEndOfFrame = p.engine && p.engine->AtEndOfFrame();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    MarkSuspended(handle.promise(), Routine::Wait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const noexcept {
    MarkSuspended(handle.promise(), Routine::Wait::EndOfFrame);
}

void Seconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& p = handle.promise();
    MarkSuspended(p, Routine::Wait::Seconds);
    p.wakeTime = (p.engine ? p.engine->Time() : 0) + seconds;
}

void Until::await_suspend(Routine::Handle handle) {
    auto& p = handle.promise();
    MarkSuspended(p, Routine::Wait::Until);
    p.predicate = std::move(predicate);
}

}  // namespace zephyl::engine
