#include "game/plants/RoseGunner.h"

namespace game {

namespace {

constexpr ShooterTuning kRoseGunnerTuning{
    .releaseFactor = 0.1f,
    .startWait = 0.0,
    .search = ShooterSearch::Nearest,
    .release = ShooterRelease::Projectile,
};

}  // namespace

RoseGunner::RoseGunner()
    : cycle_(*this,
             {BulletPrefab, softMuzzle, state, timeAttack, timeSuper, deltaSupper, timeReloadSuper,
              timeBullet, check},
             kRoseGunnerTuning) {}

void RoseGunner::Awake() {
    cycle_.Awake();
}

void RoseGunner::Update() {
    cycle_.Update();
}

void RoseGunner::StateIDLE() {
    cycle_.StateIDLE();
}

void RoseGunner::DeadthState() {
    cycle_.DeadthState();
}

void RoseGunner::RebonState() {
    cycle_.RebonState();
}

}  // namespace game
