#include "game/plants/PlantShot.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/plants/BasePlant.h"
#include "game/projectiles/BulletBase.h"
#include "game/services/BattleLawn.h"

namespace game {

namespace {

constexpr float kPlantShotMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start

// How far past the lawn's last cells a plant sees: a monster striking a plant of the last
// column stands with its front just beyond them, one at its spawn point well beyond.
constexpr float kPlantShotSightPastLawn = 0.3f;
// The least a cut line keeps past its start. A plant of the last column has its start beyond
// the lawn's limit; without this its line would be cut to nothing and it would never see the
// monster that strikes it (that monster's body covers the start), nor shoot back.
constexpr float kPlantShotLeastSight = 0.35f;

// The two ends of the plant's line, or false when it has none. In a battle the line is cut a
// little past the right edge of the lawn, so that a monster is seen once it steps onto the lawn
// and not while it waits at its spawn point; false too when nothing of the line is left.
bool PlantShotLine(const BasePlant& plant, engine::Vec2& from, engine::Vec2& to) {
    if (!plant.start || !plant.end) {
        return false;
    }
    from = plant.start->transform().position().xy();
    to = plant.end->transform().position().xy();
    if (const BattleLawn* battle = BattleLawn::OfBattle()) {
        const float limit = std::max(battle->LawnRightEdge() + kPlantShotSightPastLawn,
                                     from.x + kPlantShotLeastSight);
        if (to.x > limit && to.x > from.x) {
            // Cut where the line crosses the limit, keeping its direction.
            const float keep = std::max(0.0f, (limit - from.x) / (to.x - from.x));
            to = from + (to - from) * keep;
        }
    }
    // A line of no length finds nothing (and the physics refuses one).
    return to.x != from.x || to.y != from.y;
}

}  // namespace

float PlantAttackSeconds(const BasePlant& plant) {
    if (plant.anim && BasePlant::kAttack < plant.animState.size()) {
        if (const engine::AnimationData* attack =
                plant.anim->FindAnimation(plant.animState[BasePlant::kAttack])) {
            return attack->duration;
        }
    }
    return 0.0f;
}

engine::GameObject* PlantLineFirstMonster(const BasePlant& plant, uint32_t mask) {
    const auto* physics = plant.world().GetSystem<engine::PhysicsSystem>();
    engine::Vec2 from;
    engine::Vec2 to;
    if (physics == nullptr || !PlantShotLine(plant, from, to)) {
        return nullptr;
    }
    // Only the nearest hit counts, whatever its row.
    const engine::RaycastHit2D hit = physics->Linecast(from, to, mask);
    if (!hit || !hit.collider->gameObject().CompareTag(kZombiesLayer)) {
        return nullptr;
    }
    return &hit.collider->gameObject();
}

bool PlantLineMeetsMonsterOfRow(const BasePlant& plant, uint32_t mask,
                                std::vector<engine::RaycastHit2D>& hits) {
    const auto* physics = plant.world().GetSystem<engine::PhysicsSystem>();
    const auto* own = plant.gameObject().GetComponent<BaseOder>();
    engine::Vec2 from;
    engine::Vec2 to;
    if (physics == nullptr || own == nullptr || !PlantShotLine(plant, from, to)) {
        return false;
    }
    // Every hit along the line, so a monster of another row crossing it, or a collider without
    // the monsters' tag, does not hide one of this row behind it.
    physics->LinecastAll(from, to, mask, hits);
    for (const engine::RaycastHit2D& hit : hits) {
        const engine::GameObject& touched = hit.collider->gameObject();
        if (!touched.CompareTag(kZombiesLayer)) {
            continue;
        }
        if (const auto* oder = touched.GetComponent<BaseOder>();
            oder != nullptr && oder->Row() == own->Row()) {
            return true;
        }
    }
    return false;
}

engine::Vec3 PlantMuzzleSpot(const BasePlant& plant) {
    const engine::Vec3 from = plant.start->transform().position();
    return {from.x - kPlantShotMuzzleOffset, from.y, 0.0f};
}

engine::GameObject* PlantMakeFlash(BasePlant& plant, const engine::TemplateRef& muzzle,
                                   const engine::Vec3& at, int row) {
    if (!muzzle || !muzzle->root) {
        return nullptr;
    }
    engine::World& w = plant.world();
    engine::GameObject& flash = w.Instantiate(*muzzle->root, at, 0.0f);
    w.SendMessage(flash, "SetRowOder", row, engine::SendMode::RequireReceiver);
    return &flash;
}

engine::GameObject* PlantMakeProjectile(BasePlant& plant, const engine::TemplateRef& bullet,
                                        const engine::Vec3& at, int row) {
    if (!bullet || !bullet->root) {
        return nullptr;
    }
    engine::World& w = plant.world();
    engine::GameObject& projectile = w.Instantiate(*bullet->root, at, 0.0f);
    w.SendMessage(projectile, "SetRowOder", row, engine::SendMode::RequireReceiver);
    if (auto* base = projectile.GetComponent<BulletBase>()) {
        base->damage = plant.damagePerShoot;
    }
    return &projectile;
}

bool PlantReleaseProjectile(BasePlant& plant, const engine::TemplateRef& bullet,
                            const engine::TemplateRef& muzzle, int row) {
    PlantMakeFlash(plant, muzzle, PlantMuzzleSpot(plant), row);
    return PlantMakeProjectile(plant, bullet, plant.start->transform().position(), row) != nullptr;
}

}  // namespace game
