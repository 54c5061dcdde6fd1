/*
 * Runs coroutines on behalf of components, with one shared state per coroutine in routines_. Start
 * runs a routine at once up to its first wait; Suspend records when it may go on, and ResumeDue,
 * called once a frame, resumes those that are due. A routine that returns and one that is stopped
 * both end in Finish, which leaves an entry with an empty root for Compact to erase later.
 */
#include "engine/core/detail/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    // In the owner's world's storage: routines start and end every few frames.
    World* world = owner.owner_ != nullptr ? owner.owner_->world() : nullptr;
    auto state = MakeInStorage<RoutineState>(world != nullptr ? &world->storage() : nullptr);
    state->root = handle;
    state->leaf = handle;
    state->owner = &owner;
    state->scheduler = this;
    handle.promise().state = state.get();
    ++owner.routineCount_;
    routines_.push_back(state);
    // Taken before Run, since the routine may already finish in there. The handle refers to the
    // state weakly and does not keep it alive.
    RoutineHandle result(state);
    Run(*state);
    return result;
}

void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> leaf,
                               const WaitRequest& request) {
    state.leaf = leaf;
    state.waitKind = request.kind;
    // Even a wait of 0 s lasts until the next frame: asked for in frame 10, it is not looked at
    // before frame 11.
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
    // A coroutine frame must not be destroyed while it executes, so a stop from inside the routine
    // only sets stopped, and Finish follows once resume has returned.
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.done || state.stopped) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    // root is emptied before the frame is destroyed, so a destructor in the frame that stops the
    // same routine returns here, and neither the destroy nor the owner's count happens twice.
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

void RoutineScheduler::StopState(RoutineState& state) {
    state.stopped = true;
    if (!state.running) {
        Finish(state);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.state_.lock();
    if (!state || state->scheduler != this) {
        return;
    }
    StopState(*state);
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    // Index loop: destroying a frame may run code that starts new routines.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // A copy, as a routine started during the destruction may reallocate the list.
        auto state = routines_[i];
        if (state->owner == &owner) {
            StopState(*state);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        StopState(*state);
    }
    // Erasing entries while ResumeDue walks the list by index would make it skip routines; it
    // compacts by itself when it is through.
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
    // Ended routines may stay listed until the next Compact, so the size of the list could be too
    // high.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
        return static_cast<bool>(s->root);
    }));
}

}  // namespace engine
