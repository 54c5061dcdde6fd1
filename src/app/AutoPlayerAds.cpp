#include "app/AutoPlayer.h"
#include "engine/ads/AdCreative.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace app {

// A full-screen ad covers the game: the bot waits for its close button and presses it, as a
// player does.
bool AutoPlayer::PlanAdClose(engine::World& world) {
    for (engine::GameObject* root : world.roots()) {
        auto* creative = root->GetComponentInChildren<engine::AdCreative>(true);
        if (creative == nullptr || !creative->closeButton) {
            continue;  // not an ad, or a banner
        }
        if (creative->countdownOver() && creative->closeButton->activeInHierarchy()) {
            Tap(world, ScreenOf(world, *creative->closeButton));
        }
        return true;
    }
    return false;
}

}  // namespace app
