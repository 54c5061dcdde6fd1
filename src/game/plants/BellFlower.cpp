/*
 * Gives ShooterPlant its timing and nearest-collider search, and fires once per release.
 */
#include "game/plants/BellFlower.h"

namespace game {

BellFlower::BellFlower()
    : ShooterPlant({.releaseFactor = 0.4f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine BellFlower::Release() {
    ReleaseFromStart();
    co_return;
}

}  // namespace game
