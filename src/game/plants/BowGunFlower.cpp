/*
 * Gives ShooterPlant a late release point and nearest-collider search, and fires once per release.
 */
#include "game/plants/BowGunFlower.h"

namespace game {

BowGunFlower::BowGunFlower()
    : ShooterPlant({.releaseFactor = 0.7f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine BowGunFlower::Release() {
    ReleaseFromStart();
    co_return;
}

}  // namespace game
