#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace engine {

class Time;

struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost routine that is waiting
    Component* owner = nullptr;
    WaitRequest::Kind waitKind = WaitRequest::Kind::NextFrame;
    double wakeAt = 0.0;
    int64_t notBeforeFrame = 0;
    bool running = false;
    bool done = false;
    bool stopped = false;
    class RoutineScheduler* scheduler = nullptr;
};

// Runs the routines of a world: resumes those whose wait is over once per frame, in the order
// they were started.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    void ResumeDue();

    size_t activeCount() const;

    // Called by the waits of a running routine.
    void Suspend(RoutineState& state, std::coroutine_handle<> leaf, const WaitRequest& request);

  private:
    void Run(RoutineState& state);
    void Finish(RoutineState& state);
    // Marks the routine stopped; it finishes now, or when it next suspends if it is running.
    void StopState(RoutineState& state);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool resuming_ = false;
};

}  // namespace engine
