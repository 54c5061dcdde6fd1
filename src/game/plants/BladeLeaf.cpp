/*
 * Throws two blades from two different templates, one at the release and one after a wait. Both go
 * through Throw, which places the blade, sets its removal and reports the release.
 */
#include "game/plants/BladeLeaf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "game/grid/BaseOder.h"
#include "game/plants/PlantShot.h"

namespace game {

namespace {

constexpr double kBladeLeafSecondBlade = 0.5;  // after the first
constexpr double kBladeLeafFirstLife = 0.17;
constexpr double kBladeLeafSecondLife = 0.2;

}  // namespace

BladeLeaf::BladeLeaf()
    : ShooterPlant({.releaseFactor = 0.2f, .startWait = 0.0, .search = Search::Nearest}) {}

engine::Routine BladeLeaf::Release() {
    {
        // The blades' spreads are not the same up and down: the first leans up, the second down.
        const float a = world().random().Range(-0.1f, 0.1f);
        const float b = world().random().Range(-0.1f, 0.15f);
        // The random offsets are drawn into locals first because C++ does not fix the order in
        // which arguments are evaluated.
        Throw(BulletPrefab, a, b, kBladeLeafFirstLife);
    }
    co_await engine::Wait(kBladeLeafSecondBlade);
    const float c = world().random().Range(-0.15f, 0.15f);
    const float d = world().random().Range(-0.15f, 0.1f);
    Throw(BulletPrefabUp, c, d, kBladeLeafSecondLife);
}

void BladeLeaf::Throw(const engine::TemplateRef& blade, float dx, float dy, double life) {
    if (!start) {
        return;
    }
    const engine::Vec3 from = start->transform().position();
    const int row = RowOf(gameObject());
    if (engine::GameObject* made =
            PlantMakeProjectile(*this, blade, {from.x + dx, from.y + dy, 0.0f}, row)) {
        // Removal is booked at the throw: the first blade is gone 0.17 s after the release, and
        // the second flies from 0.5 s to 0.7 s.
        world().Destroy(*made, life);
        EmitRelease(row);
    }
}

}  // namespace game
