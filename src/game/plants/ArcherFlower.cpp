#include "game/plants/ArcherFlower.h"

namespace game {

namespace {

constexpr ShooterTuning kArcherFlowerTuning{
    .releaseFactor = 0.7f,
    .startWait = 0.0,
    .search = ShooterSearch::OwnRow,
    .release = ShooterRelease::Projectile,
};

}  // namespace

ArcherFlower::ArcherFlower()
    : cycle_(*this,
             {BulletPrefab, softMuzzle, state, timeAttack, timeSuper, deltaSupper, timeReloadSuper,
              timeBullet, check},
             kArcherFlowerTuning) {}

void ArcherFlower::Awake() {
    cycle_.Awake();
}

void ArcherFlower::Update() {
    cycle_.Update();
}

void ArcherFlower::StateIDLE() {
    cycle_.StateIDLE();
}

void ArcherFlower::DeadthState() {
    cycle_.DeadthState();
}

void ArcherFlower::RebonState() {
    cycle_.RebonState();
}

}  // namespace game
