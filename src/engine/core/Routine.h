#pragma once
// Routines are C++20 coroutines owned by the component that starts them:
//
//   Routine QuestionGame::destroyObjects() {
//       co_await wait(2.0);
//       ...
//       co_await nextFrame();
//       co_await otherRoutine();   // runs it to its end, then goes on
//   }
//   startRoutine(destroyObjects());
//
// They resume at frame boundaries, after every component's update. A routine's coroutine
// frame is allocated once when it is created; resuming it allocates nothing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace wp {

class RoutineScheduler;
struct RoutineEntry;

class Routine {
  public:
    struct promise_type {
        RoutineEntry* entry = nullptr;         // the scheduled chain this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine from another routine runs it to its end first.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() noexcept {}

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineHandle = std::uint64_t;

// Awaitable: resumes at the first frame boundary at which `seconds` of frame time have
// passed since the wait began. A wait of 0 or less resumes at the next frame boundary.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: resumes at the next frame boundary.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
inline NextFrame nextFrame() {
    return {};
}

}  // namespace wp
