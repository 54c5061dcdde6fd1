/*
 * Keeps the playback clocks of animations on numbered tracks, without computing poses itself. Set
 * and Add decide what a track plays, Advance moves the tracks on and gathers events, and PoseTime
 * turns an entry's running time into a time inside the animation. Entries and queued items keep
 * plain pointers to the animation data, and events view its names, so that data must outlive both.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

namespace engine {

// A loop of 2 seconds that has run for 5 poses at 1; a one-shot of 2 seconds poses at 2 from then
// on. A missing or zero-length animation poses at 0, which also keeps fmod from dividing by zero.
float TrackEntry::PoseTime() const {
    const double duration = animation != nullptr ? animation->duration : 0.0;
    if (duration <= 0.0) {
        return 0.0f;
    }
    if (loop) {
        return static_cast<float>(std::fmod(time, duration));
    }
    return static_cast<float>(time < duration ? time : duration);
}

void AnimationState::Set(int track, const AnimationData& animation, bool loop) {
    // Room for a frame's usual events (a cycle and a completion a track or two), made with the
    // first animation rather than in the middle of play.
    constexpr size_t kUsualEvents = 4;
    events_.reserve(kUsualEvents);
    Track& t = tracks_[track];
    t.current = TrackEntry{&animation, loop, 0.0, false};
    t.queue.clear();
}

void AnimationState::Add(int track, const AnimationData& animation, bool loop, float delay) {
    Track& t = tracks_[track];
    // With nothing left to wait for, the delay is ignored.
    if (t.current.animation == nullptr || (t.current.complete && t.queue.empty())) {
        t.current = TrackEntry{&animation, loop, 0.0, false};
        return;
    }
    t.queue.push_back(Queued{&animation, loop, delay});
}

void AnimationState::Clear(int track) {
    tracks_.erase(track);
}

void AnimationState::ClearAll() {
    tracks_.clear();
}

const TrackEntry* AnimationState::Current(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.current.animation == nullptr) {
        return nullptr;
    }
    return &it->second.current;
}

const std::vector<TrackEvent>& AnimationState::Advance(float dt) {
    events_.clear();
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        // Checked before advancing, so an overlay that completes in this call stays until the next
        // one and its last frame can still be posed.
        Track& track = it->second;
        // An ended overlay has had its last frame shown: the tracks below take over.
        if (it->first > 0 && track.current.complete && track.queue.empty()) {
            it = tracks_.erase(it);
            continue;
        }
        AdvanceTrack(it->first, track, dt);
        ++it;
    }
    return events_;
}

void AnimationState::AdvanceTrack(int index, Track& track, float dt) {
    TrackEntry& entry = track.current;
    // A completed one-shot keeps counting while something is queued, so a delay longer than its
    // duration can still run out.
    if (entry.animation == nullptr || (entry.complete && track.queue.empty())) {
        return;
    }
    const double duration = entry.animation->duration;
    const double before = entry.time;
    entry.time += dt;

    if (!track.queue.empty()) {
        const Queued& next = track.queue.front();
        const double start = next.delay > 0.0f ? next.delay : duration;
        if (entry.time >= start) {
            // An entry already marked complete was reported when it ended and gets no second
            // event.
            if (!entry.complete) {
                events_.push_back(
                    {index, entry.animation->name,
                     entry.loop ? TrackEvent::Kind::Looped : TrackEvent::Kind::Completed});
            }
            const double overflow = entry.time - start;
            // Copied before the pop, because next refers to the queue's front element.
            entry = TrackEntry{next.animation, next.loop, 0.0, false};
            track.queue.pop_front();
            // The time past the switch belongs to the next animation.
            AdvanceTrack(index, track, static_cast<float>(overflow));
            return;
        }
    }

    if (entry.loop) {
        if (duration > 0.0) {
            // Counts the cycle ends crossed: with a duration of 1, going from 0.9 to 2.1 gives 2 -
            // 0 = 2 events.
            const auto cycles = static_cast<int64_t>(std::floor(entry.time / duration)) -
                                static_cast<int64_t>(std::floor(before / duration));
            for (int64_t i = 0; i < cycles; ++i) {
                events_.push_back({index, entry.animation->name, TrackEvent::Kind::Looped});
            }
        }
        return;
    }
    if (!entry.complete && entry.time >= duration) {
        entry.complete = true;
        events_.push_back({index, entry.animation->name, TrackEvent::Kind::Completed});
    }
}

}  // namespace engine
