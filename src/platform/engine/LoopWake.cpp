#include "platform/engine/LoopWake.h"

#include <utility>

namespace zephyl::engine {

void LoopWake::Set(std::function<void()> wake) {
    const std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void LoopWake::Wake() const {
    // Called under the lock, so that a shell taking its wake back never races a call into it.
    const std::lock_guard lock(mutex_);
    if (wake_) wake_();
}

}  // namespace zephyl::engine
