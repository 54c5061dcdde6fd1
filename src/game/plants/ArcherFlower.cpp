/*
 * Gives ShooterPlant its timing and own-row search, and fires one projectile per release without
 * waiting.
 */
#include "game/plants/ArcherFlower.h"

namespace game {

ArcherFlower::ArcherFlower()
    : ShooterPlant({.releaseFactor = 0.7f, .startWait = 0.0, .search = Search::OwnRow}) {}

engine::Routine ArcherFlower::Release() {
    ReleaseFromStart();
    co_return;
}

}  // namespace game
