/*
 * Supplies one shooter kind's tuning and a release that finishes without waiting.
 */
#include "game/plants/RoseGunner.h"

namespace game {

RoseGunner::RoseGunner()
    : ShooterPlant({.releaseFactor = 0.1f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine RoseGunner::Release() {
    ReleaseFromStart();
    co_return;
}

}  // namespace game
