/*
 * Fires a burst from one coroutine, with a short wait after each shot. Every shot reads the start
 * point and row again and draws its own scatter, so the burst follows a plant whose start moves.
 */
#include "game/plants/BlueRoseGunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"

namespace game {

namespace {

constexpr int kBlueRoseGunnerBurst = 4;
constexpr double kBlueRoseGunnerGap = 0.04;
// Each flash and each projectile lands up to this far from the start of the line.
constexpr float kBlueRoseGunnerSpreadX = 0.05f;
constexpr float kBlueRoseGunnerSpreadY = 0.1f;

}  // namespace

BlueRoseGunner::BlueRoseGunner()
    : ShooterPlant({.releaseFactor = 0.2f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine BlueRoseGunner::Release() {
    // The shots leave at about 0, 0.04, 0.08 and 0.12 s. The wait also follows the last one, so
    // the routine ends at about 0.16 s.
    for (int shot = 0; shot < kBlueRoseGunnerBurst; ++shot) {
        FireOne();
        co_await engine::Wait(kBlueRoseGunnerGap);
    }
}

void BlueRoseGunner::FireOne() {
    if (!start) {
        return;
    }
    engine::Random& random = world().random();
    const engine::Vec3 from = start->transform().position();
    const int row = RowOf(gameObject());
    const float a = random.Range(-kBlueRoseGunnerSpreadX, kBlueRoseGunnerSpreadX);
    const float b = random.Range(-kBlueRoseGunnerSpreadY, kBlueRoseGunnerSpreadY);
    PlantMakeFlash(*this, softMuzzle, {from.x + a, from.y + b, 0.0f}, row);
    // A second pair of draws, so the projectile does not leave from the exact spot of its flash.
    const float c = random.Range(-kBlueRoseGunnerSpreadX, kBlueRoseGunnerSpreadX);
    const float d = random.Range(-kBlueRoseGunnerSpreadY, kBlueRoseGunnerSpreadY);
    if (PlantMakeProjectile(*this, BulletPrefab, {from.x + c, from.y + d, 0.0f}, row) != nullptr) {
        EmitRelease(row);
    }
}

}  // namespace game
