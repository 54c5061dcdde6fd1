#include "game/plants/BazokaSprout.h"

namespace game {

namespace {

constexpr ShooterTuning kBazokaSproutTuning{
    .releaseFactor = 0.4f,
    .startWait = 2.0,
    .search = ShooterSearch::Nearest,
    .release = ShooterRelease::Projectile,
};

}  // namespace

BazokaSprout::BazokaSprout()
    : cycle_(*this,
             {BulletPrefab, softMuzzle, state, timeAttack, timeSuper, deltaSupper, timeReloadSuper,
              timeBullet, check},
             kBazokaSproutTuning) {}

void BazokaSprout::Awake() {
    cycle_.Awake();
}

void BazokaSprout::Update() {
    cycle_.Update();
}

void BazokaSprout::StateIDLE() {
    cycle_.StateIDLE();
}

void BazokaSprout::DeadthState() {
    cycle_.DeadthState();
}

void BazokaSprout::RebonState() {
    cycle_.RebonState();
}

}  // namespace game
