#pragma once

#include <functional>
#include <mutex>

namespace zephyl::engine {

// Wakes the main loop from any thread. The shell that drives the loop says how (an event into
// its queue); whatever gives the loop something to do from another thread (a host's callback)
// calls Wake, so the loop takes it at once instead of when it next looks. Held shared: a caller
// may keep it past the shell's life, and waking then does nothing.
class LoopWake {
public:
    // `wake` must be safe to call from any thread; empty: waking does nothing.
    void Set(std::function<void()> wake);
    void Wake() const;

private:
    mutable std::mutex mutex_;
    std::function<void()> wake_;
};

}  // namespace zephyl::engine
