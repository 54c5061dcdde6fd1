#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"

namespace game {

class BasePlant;

// What the shooters' cycle and the cannon do alike when they look for a monster and shoot.

// The length of the plant's attack animation; 0 without a figure, an attack name or that
// animation.
float PlantAttackSeconds(const BasePlant& plant);

// Whether the nearest collider of the mask's layers on the plant's line is a monster's, of
// whatever row. False without physics or either end of the line.
bool PlantLineMeetsMonster(const BasePlant& plant, uint32_t mask);

// Where the muzzle flash goes: a little behind the start of the line. Needs the start.
engine::Vec3 PlantMuzzleSpot(const BasePlant& plant);

// The muzzle flash, when there is one, then the projectile at the start of the line, both sorted
// for the row; the projectile carries the damage of this moment, so a buff begun during the
// attack counts. Needs the start; false when there is no projectile to release.
bool PlantReleaseProjectile(BasePlant& plant, const engine::TemplateRef& bullet,
                            const engine::TemplateRef& muzzle, int row);

}  // namespace game
