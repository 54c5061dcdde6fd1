#include "app/AutoPlayer.h"
#include "engine/ads/AdCreative.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace app {

namespace {

const engine::GameObject& AdRootOf(const engine::GameObject& object) {
    const engine::GameObject* top = &object;
    while (const engine::Transform* parent = top->transform().parent()) {
        top = &parent->gameObject();
    }
    return *top;
}

}  // namespace

// A full-screen ad covers the game: the bot waits for its close button and presses it, as a
// player does. Each root object counts by its first creative, shown or not.
bool AutoPlayer::PlanAdClose(engine::World& world) {
    world.FindObjectsOfType(creatives_, true);
    const engine::GameObject* lastRoot = nullptr;
    for (engine::AdCreative* creative : creatives_) {
        const engine::GameObject* root = &AdRootOf(creative->gameObject());
        if (root == lastRoot) {
            continue;  // not the first of its root
        }
        lastRoot = root;
        if (!creative->closeButton) {
            continue;  // a banner
        }
        if (creative->countdownOver() && creative->closeButton->activeInHierarchy()) {
            Tap(world, ScreenOf(world, *creative->closeButton));
        }
        return true;
    }
    return false;
}

}  // namespace app
