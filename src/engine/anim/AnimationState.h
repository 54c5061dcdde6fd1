#pragma once

#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "engine/anim/FigureData.h"

namespace engine {

// One animation playing on a track.
struct TrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    double time = 0.0;      // seconds since it started; loops keep counting past their duration
    bool complete = false;  // a one-shot that reached its end and holds its last frame

    // The time within the animation to pose at: wrapped for loops, held at the end otherwise.
    float PoseTime() const;
};

// Something that happened on a track during an Advance.
struct TrackEvent {
    enum class Kind {
        Completed,  // a one-shot reached its end
        Looped,     // a loop finished a cycle
    };
    int track = 0;
    std::string_view animation;  // the name in the figure's data
    Kind kind = Kind::Completed;
    friend bool operator==(const TrackEvent&, const TrackEvent&) = default;
};

// Animations on numbered tracks. Track 0 is the base; higher tracks are layered above it and
// override what they key. A one-shot holds its last frame when it ends: on track 0 it keeps
// holding it, on a higher track it is shown once more and then the track empties, so the tracks
// below show through again.
class AnimationState {
  public:
    // Replaces whatever the track plays (and anything queued on it).
    void Set(int track, const AnimationData& animation, bool loop);
    // Queues an animation after the track's current one: after delay seconds of it, or when it
    // completes (its first cycle, for a loop) if delay is 0 or less. On an empty or ended track it
    // starts at once.
    void Add(int track, const AnimationData& animation, bool loop, float delay);
    void Clear(int track);
    void ClearAll();

    // Moves every track on by dt seconds and reports completions and loop cycles. The list is
    // good until the next Advance; it is kept so that advancing allocates nothing.
    const std::vector<TrackEvent>& Advance(float dt);

    // The entry a track plays, or nullptr for an empty track.
    const TrackEntry* Current(int track) const;
    // Entries that take part in the pose, lowest track first.
    template <class F>
    void ForEachApplied(F&& f) const {
        for (const auto& [index, track] : tracks_) {
            if (track.current.animation != nullptr) {
                f(index, track.current);
            }
        }
    }

  private:
    struct Queued {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0.0f;
    };
    struct Track {
        TrackEntry current;
        std::deque<Queued> queue;
    };
    void AdvanceTrack(int index, Track& track, float dt);

    std::map<int, Track> tracks_;
    std::vector<TrackEvent> events_;
};

}  // namespace engine
