#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace zephyl::engine {

class Engine;

// A routine is a C++20 coroutine that a component starts and the engine
// resumes across frames. It belongs to its component: stopping the component's
// routines or destroying the component destroys the coroutine frame, so a
// routine never runs after its owner is gone.
//
//     Routine Blink() {
//         co_await NextFrame();
//         co_await Seconds(0.5);
//         co_await Until([this] { return ready_; });
//     }
class Routine {
public:
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Until };

    struct promise_type {
        Engine* engine = nullptr;
        Wait wait = Wait::None;
        double wakeTime = 0;
        std::function<bool()> predicate;
        std::uint64_t suspendedFrame = 0;
        bool suspendedAtEndOfFrame = false;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

private:
    Handle handle_;
};

// What a routine can wait for. Each is used as `co_await NextFrame();`.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumed after the frame's drawing data is final, before destroys and drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumed in the first frame whose engine time has reached now + seconds.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Does not suspend when the predicate already holds; otherwise it is checked
// once a frame, in the routine step.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

}  // namespace zephyl::engine
