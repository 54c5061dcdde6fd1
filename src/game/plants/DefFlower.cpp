/*
 * Hurts monsters through the effect it places at its muzzle. Release creates the puff, then hands
 * it the plant's row and damage.
 */
#include "game/plants/DefFlower.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"
#include "game/projectiles/BulletAutoDestroy.h"

namespace game {

DefFlower::DefFlower()
    : ShooterPlant({.releaseFactor = 0.7f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine DefFlower::Release() {
    if (!start || !softMuzzle || !softMuzzle->root) {
        co_return;
    }
    // No projectile: the puff itself is the impact that hurts the monsters it touches.
    engine::GameObject& puff = world().Instantiate(*softMuzzle->root, PlantMuzzleSpot(*this), 0.0f);
    auto* impact = puff.GetComponent<BulletAutoDestroy>();
    // A puff without this component stays in the world but gets no damage, and no release is
    // reported.
    if (impact == nullptr) {
        co_return;
    }
    const int row = RowOf(gameObject());
    impact->SetRowOder(row);
    // Read at the release, so a damage buff active at that moment counts.
    impact->damage = damagePerShoot;
    EmitRelease(row);
}

}  // namespace game
