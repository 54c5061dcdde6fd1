/*
 * Runs nested routines on one shared state whose leaf names the innermost frame. Awaiting a
 * routine moves leaf down to it and runs it at once; its end moves leaf back up and resumes the
 * awaiting routine if that one had suspended.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.state != nullptr) {
            promise.state->leaf = promise.continuation;
        }
        // While startingInline is set, the await_suspend that started this routine is still on the
        // stack. It will see done() and return false, so resuming here as well would run the
        // awaiting routine a second time.
        if (!promise.startingInline) {
            // This frame may be destroyed by the awaiting routine from here on: touch nothing.
            std::coroutine_handle<> continuation = promise.continuation;
            continuation.resume();
        }
        return;
    }
    if (promise.state != nullptr) {
        promise.state->done = true;
    }
}

void Routine::promise_type::unhandled_exception() {
    std::fputs("A timed routine threw an exception.\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first; the exchange then leaves other empty, so one
        // Routine owns the new frame.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    auto& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    if (child.state != nullptr) {
        child.state->leaf = handle_;
    }
    child.startingInline = true;
    handle_.resume();
    child.startingInline = false;
    // Ended already: the awaiting routine goes on at once. Else it waits for the child's end.
    return !handle_.done();
}

void WaitRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState* state = h.promise().state;
    if (state != nullptr && state->scheduler != nullptr) {
        // h is the frame that waits, possibly a nested one, while state is shared by the whole
        // chain.
        state->scheduler->Suspend(*state, h, *this);
    }
}

bool RoutineHandle::running() const {
    auto state = state_.lock();
    return state && !state->done && !state->stopped;
}

}  // namespace engine
