#include "game/plants/DefFlower.h"

namespace game {

namespace {

constexpr ShooterTuning kDefFlowerTuning{
    .releaseFactor = 0.7f,
    .startWait = 0.0,
    .search = ShooterSearch::Nearest,
    .release = ShooterRelease::Puff,
};

}  // namespace

DefFlower::DefFlower()
    : cycle_(*this,
             {BulletPrefab, softMuzzle, state, timeAttack, timeSuper, deltaSupper, timeReloadSuper,
              timeBullet, check},
             kDefFlowerTuning) {}

void DefFlower::Awake() {
    cycle_.Awake();
}

void DefFlower::Update() {
    cycle_.Update();
}

void DefFlower::StateIDLE() {
    cycle_.StateIDLE();
}

void DefFlower::DeadthState() {
    cycle_.DeadthState();
}

void DefFlower::RebonState() {
    cycle_.RebonState();
}

}  // namespace game
