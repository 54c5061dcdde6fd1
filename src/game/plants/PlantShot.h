#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"

namespace engine {
class GameObject;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class BasePlant;

// What the shooters and the cannon do alike when they look for a monster and shoot. The plant's
// line runs from its `start` to its `end`; every search along it goes through here.

// The length of the plant's attack animation; 0 without a figure, an attack name or that
// animation.
float PlantAttackSeconds(const BasePlant& plant);

// The nearest collider of the mask's layers on the plant's line, when it is a monster's (tagged
// "Zombies"), of whatever row; null otherwise, and without physics or either end of the line.
engine::GameObject* PlantLineFirstMonster(const BasePlant& plant, uint32_t mask);

// Whether any monster of the plant's own row is on its line, past whatever else is on it. `hits`
// is the caller's, kept between searches so a search allocates nothing.
bool PlantLineMeetsMonsterOfRow(const BasePlant& plant, uint32_t mask,
                                std::vector<engine::RaycastHit2D>& hits);

// Where the muzzle flash goes: a little behind the start of the line. Needs the start.
engine::Vec3 PlantMuzzleSpot(const BasePlant& plant);

// A muzzle flash at `at`, sorted for the row; null without a flash to make.
engine::GameObject* PlantMakeFlash(BasePlant& plant, const engine::TemplateRef& muzzle,
                                   const engine::Vec3& at, int row);

// A projectile at `at`, unrotated, sorted for the row and carrying the plant's damage of this
// moment, so a buff begun during the attack counts. Null without a projectile to make.
engine::GameObject* PlantMakeProjectile(BasePlant& plant, const engine::TemplateRef& bullet,
                                        const engine::Vec3& at, int row);

// The muzzle flash, when there is one, behind the start of the line, then the projectile at the
// start. Needs the start; false when there is no projectile to release.
bool PlantReleaseProjectile(BasePlant& plant, const engine::TemplateRef& bullet,
                            const engine::TemplateRef& muzzle, int row);

}  // namespace game
