#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.state != nullptr) {
            promise.state->leaf = promise.continuation;
        }
        return promise.continuation;
    }
    if (promise.state != nullptr) {
        promise.state->done = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::fputs("A timed routine threw an exception.\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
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

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> awaiting) noexcept {
    auto& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    if (child.state != nullptr) {
        child.state->leaf = handle_;
    }
    return handle_;
}

void WaitRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState* state = h.promise().state;
    if (state != nullptr && state->scheduler != nullptr) {
        state->scheduler->Suspend(*state, h, *this);
    }
}

bool RoutineHandle::running() const {
    auto state = state_.lock();
    return state && !state->done && !state->stopped;
}

}  // namespace engine
