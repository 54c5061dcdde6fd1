#include "game/plants/PlantShot.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/plants/BasePlant.h"
#include "game/projectiles/BulletBase.h"

namespace game {

namespace {

constexpr float kPlantShotMuzzleOffset = 0.2f;  // the muzzle flash sits this far behind start
constexpr const char* kPlantShotMonsterTag = "Zombies";

engine::Vec3 PlantShotMuzzleBehind(const engine::Vec3& from) {
    return {from.x - kPlantShotMuzzleOffset, from.y, 0.0f};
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

bool PlantLineMeetsMonster(const BasePlant& plant, uint32_t mask) {
    const auto* physics = plant.world().GetSystem<engine::PhysicsSystem>();
    if (physics == nullptr || !plant.start || !plant.end) {
        return false;
    }
    // Only the nearest hit counts, whatever its row.
    const engine::RaycastHit2D hit = physics->Linecast(
        plant.start->transform().position().xy(), plant.end->transform().position().xy(), mask);
    return hit && hit.collider->gameObject().CompareTag(kPlantShotMonsterTag);
}

engine::Vec3 PlantMuzzleSpot(const BasePlant& plant) {
    return PlantShotMuzzleBehind(plant.start->transform().position());
}

bool PlantReleaseProjectile(BasePlant& plant, const engine::TemplateRef& bullet,
                            const engine::TemplateRef& muzzle, int row) {
    engine::World& w = plant.world();
    const engine::Vec3 from = plant.start->transform().position();
    if (muzzle && muzzle->root) {
        engine::GameObject& flash = w.Instantiate(*muzzle->root, PlantShotMuzzleBehind(from), 0.0f);
        w.SendMessage(flash, "SetRowOder", row, engine::SendMode::RequireReceiver);
    }
    if (!bullet || !bullet->root) {
        return false;
    }
    engine::GameObject& projectile = w.Instantiate(*bullet->root, from, 0.0f);
    w.SendMessage(projectile, "SetRowOder", row, engine::SendMode::RequireReceiver);
    if (auto* base = projectile.GetComponent<BulletBase>()) {
        base->damage = plant.damagePerShoot;
    }
    return true;
}

}  // namespace game
