/*
 * Replays one animation over a figure at random intervals: Start finds the skeleton, reads the
 * animation's length and starts a routine that loops until the skeleton is gone.
 */
#include "game/effects/AnimationSnap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

namespace {
constexpr int kOverlayTrack = 10;
}

void AnimationSnap::Start() {
    Skelo = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (!Skelo || state.size() < 2) {
        return;
    }
    // An unknown name leaves attackTime at the value it had.
    if (const engine::AnimationData* animation = Skelo->FindAnimation(state[1])) {
        attackTime = animation->duration;
    }
    StartRoutine(SnapIE());
}

engine::Routine AnimationSnap::SnapIE() {
    while (true) {
        co_await engine::Wait(world().random().Range(2, 10));
        // Tested after each wait, since the skeleton may have gone in the meantime.
        if (!Skelo) {
            co_return;
        }
        Skelo->SetAnimation(kOverlayTrack, state[1], false);
        world().log().Write(Skelo->CurrentAnimationName(0));
    }
}

}  // namespace game
