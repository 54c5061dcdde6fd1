#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
struct RoutineState;

// A timed routine: a coroutine that waits with co_await Wait(s), WaitRealtime(s) or NextFrame(),
// and can co_await another Routine to run it to its end as a step of its own.
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        bool startingInline = false;           // being run by the co_await that awaits it

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one. No handle is handed back to resume in
    // its place (symmetric transfer): that needs tail calls, which WebAssembly in many browsers
    // lacks. A routine that ends without waiting lets the awaiting one go on without suspending;
    // one that waited resumes the awaiting one when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// What a running routine waits for.
struct WaitRequest {
    enum class Kind { NextFrame, GameTime, RealTime };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits scaled game time; resumes in a later frame even for 0.
inline WaitRequest Wait(double seconds) {
    return {WaitRequest::Kind::GameTime, seconds};
}
// Waits real time, ignoring the time scale.
inline WaitRequest WaitRealtime(double seconds) {
    return {WaitRequest::Kind::RealTime, seconds};
}
inline WaitRequest NextFrame() {
    return {WaitRequest::Kind::NextFrame, 0.0};
}

// Names a started routine, to stop it or ask whether it still runs. Safe to keep after the
// routine ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
