#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Waits are compared with a small tolerance so that a wait of 2 s in steps of 1/60 s resumes
// after 120 steps, not 121.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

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

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->root = handle;
    state->leaf = handle;
    state->owner = &owner;
    state->scheduler = this;
    handle.promise().state = state.get();
    ++owner.routineCount_;
    routines_.push_back(state);
    RoutineHandle result(state);
    Run(*state);
    return result;
}

void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> leaf,
                               const WaitRequest& request) {
    state.leaf = leaf;
    state.waitKind = request.kind;
    state.notBeforeFrame = time_.frameCount() + 1;
    switch (request.kind) {
        case WaitRequest::Kind::NextFrame:
            state.wakeAt = 0.0;
            break;
        case WaitRequest::Kind::GameTime:
            state.wakeAt = time_.time() + request.seconds;
            break;
        case WaitRequest::Kind::RealTime:
            state.wakeAt = time_.unscaledTime() + request.seconds;
            break;
    }
}

void RoutineScheduler::Run(RoutineState& state) {
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.done || state.stopped) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (!state.root) {
        return;
    }
    // Destroying the root frame destroys any routine it was awaiting as well.
    auto root = std::exchange(state.root, {});
    state.leaf = {};
    state.done = true;
    if (state.owner != nullptr) {
        --state.owner->routineCount_;
        state.owner = nullptr;
    }
    root.destroy();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.state_.lock();
    if (!state || state->scheduler != this) {
        return;
    }
    state->stopped = true;
    if (!state->running) {
        Finish(*state);
    }
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    // Index loop: destroying a frame may run code that starts new routines.
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->owner == &owner) {
            state->stopped = true;
            if (!state->running) {
                Finish(*state);
            }
        }
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        state->stopped = true;
        if (!state->running) {
            Finish(*state);
        }
    }
    if (!resuming_) {
        Compact();
    }
}

void RoutineScheduler::ResumeDue() {
    resuming_ = true;
    const int64_t frame = time_.frameCount();
    // Routines started while resuming wait at least until the next frame, so an index loop over
    // the growing list sees each due routine once.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& state = *routines_[i];
        if (state.done || state.stopped || state.running || frame < state.notBeforeFrame) {
            continue;
        }
        bool due = false;
        switch (state.waitKind) {
            case WaitRequest::Kind::NextFrame:
                due = true;
                break;
            case WaitRequest::Kind::GameTime:
                due = time_.time() + kTimeEpsilon >= state.wakeAt;
                break;
            case WaitRequest::Kind::RealTime:
                due = time_.unscaledTime() + kTimeEpsilon >= state.wakeAt;
                break;
        }
        if (due) {
            // Keep the state alive even if the routine stops everything while it runs.
            auto keep = routines_[i];
            Run(state);
        }
    }
    resuming_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return !s->root; });
}

size_t RoutineScheduler::activeCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
        return static_cast<bool>(s->root);
    }));
}

}  // namespace engine
