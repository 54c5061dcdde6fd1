/*
 * Fires twice per release, from two muzzle objects, with a wait between the shots. Position, row
 * and prefab are read again for each shot, so the second follows a muzzle that has moved
 * meanwhile.
 */
#include "game/plants/BellDualGunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"

namespace game {

namespace {

constexpr double kBellDualGunnerSecondMuzzle = 0.05;  // after the first

}  // namespace

BellDualGunner::BellDualGunner()
    : ShooterPlant({.releaseFactor = 0.4f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine BellDualGunner::Release() {
    FireFrom(shoot1);
    co_await engine::Wait(kBellDualGunnerSecondMuzzle);
    FireFrom(shoot2);
}

void BellDualGunner::FireFrom(const engine::Ref<engine::GameObject>& muzzle) {
    // An unset muzzle skips only its own shot; the other one still fires.
    if (!muzzle) {
        return;
    }
    const engine::Vec3 at = muzzle->transform().position();
    const engine::Vec3 spot{at.x, at.y, 0.0f};
    const int row = RowOf(gameObject());
    PlantMakeFlash(*this, softMuzzle, spot, row);
    if (PlantMakeProjectile(*this, BulletPrefab, spot, row) != nullptr) {
        EmitRelease(row);
    }
}

}  // namespace game
