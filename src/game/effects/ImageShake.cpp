/*
 * Runs an endless routine that fires an animator trigger at once and then after each random wait.
 */
#include "game/effects/ImageShake.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void ImageShake::Start() {
    StartRoutine(ShakeIE());
}

engine::Routine ImageShake::ShakeIE() {
    while (true) {
        // Looked up on each round, so a missing animator skips one shake without ending the loop.
        if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
            animator->SetTrigger("shake");
        }
        co_await engine::Wait(world().random().Range(2, 7));
    }
}

}  // namespace game
