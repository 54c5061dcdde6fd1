#include "game/plants/BellFlower.h"

namespace game {

namespace {

constexpr ShooterTuning kBellFlowerTuning{
    .releaseFactor = 0.4f,
    .startWait = 0.0,
    .search = ShooterSearch::Nearest,
    .release = ShooterRelease::Projectile,
};

}  // namespace

BellFlower::BellFlower()
    : cycle_(*this,
             {BulletPrefab, softMuzzle, state, timeAttack, timeSuper, deltaSupper, timeReloadSuper,
              timeBullet, check},
             kBellFlowerTuning) {}

void BellFlower::Awake() {
    cycle_.Awake();
}

void BellFlower::Update() {
    cycle_.Update();
}

void BellFlower::StateIDLE() {
    cycle_.StateIDLE();
}

void BellFlower::DeadthState() {
    cycle_.DeadthState();
}

void BellFlower::RebonState() {
    cycle_.RebonState();
}

}  // namespace game
