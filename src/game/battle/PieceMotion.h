#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// The straight-line motion a sun and a gold coin share: the fall onto their spot and the flight
// to the bar. Moves piece one step of at most maxStep toward target, landing on it when nearer;
// true once it is there.
bool StepPieceToward(engine::Transform& piece, engine::Vec3 target, float maxStep);

}  // namespace game
