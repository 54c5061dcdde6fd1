/*
 * Gives ShooterPlant a 2 s start wait and nearest-collider search, and fires once per release.
 */
#include "game/plants/BazokaSprout.h"

namespace game {

BazokaSprout::BazokaSprout()
    : ShooterPlant({.releaseFactor = 0.4f, .startWait = 2.0, .search = Search::Nearest}) {}

engine::Routine BazokaSprout::Release() {
    ReleaseFromStart();
    co_return;
}

}  // namespace game
