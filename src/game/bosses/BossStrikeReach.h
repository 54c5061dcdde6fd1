#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionShape.h"

namespace engine {
class GameObject;
}

namespace game {

// A plant's collider as a walking boss meets it: standing on the boss's ground line.
struct PlantBody {
    engine::CollisionShape shape;
    engine::Vec2 scale{1.0f, 1.0f};
};

// Where the weapon of a walker boss's template swings during one of its attack animations,
// worked out from the template alone: the boss's root stands at the origin, the figure plays
// the animation from its start and the weapon follows its bone, sampled every `step` seconds
// for as long as the attack holds the boss.
class StrikeSweep {
  public:
    // An empty sweep when the template has no figure, no weapon on a bone, or no such
    // animation.
    StrikeSweep(const engine::GameObject& bossRoot, const std::string& animation, float step);

    bool empty() const { return poses_.empty(); }
    // Whether the weapon enters the plant's collider, as a trigger contact would begin, when
    // the plant's near face stands `nearFace` ahead of the boss's root (a negative x: bosses
    // walk left).
    bool Strikes(const PlantBody& plant, float nearFace) const;

  private:
    engine::CollisionShape weapon_;
    std::vector<engine::CollisionPose> poses_;
};

// How far ahead of the root a point of the boss's template stands (x, relative to the root).
float AheadOf(const engine::GameObject& bossRoot, const engine::GameObject& point);

}  // namespace game
