#include "game/plants/BowGunFlower.h"

namespace game {

namespace {

constexpr ShooterTuning kBowGunFlowerTuning{
    .releaseFactor = 0.7f,
    .startWait = 0.0,
    .search = ShooterSearch::Nearest,
    .release = ShooterRelease::Projectile,
};

}  // namespace

BowGunFlower::BowGunFlower()
    : cycle_(*this,
             {BulletPrefab, softMuzzle, state, timeAttack, timeSuper, deltaSupper, timeReloadSuper,
              timeBullet, check},
             kBowGunFlowerTuning) {}

void BowGunFlower::Awake() {
    cycle_.Awake();
}

void BowGunFlower::Update() {
    cycle_.Update();
}

void BowGunFlower::StateIDLE() {
    cycle_.StateIDLE();
}

void BowGunFlower::DeadthState() {
    cycle_.DeadthState();
}

void BowGunFlower::RebonState() {
    cycle_.RebonState();
}

}  // namespace game
