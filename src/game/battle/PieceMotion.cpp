/*
 * Advances a piece along a straight line by a capped step, with no overshoot.
 */
#include "game/battle/PieceMotion.h"

#include "engine/core/Transform.h"

namespace game {

namespace {

constexpr float kPieceArrived = 0.001f;

}  // namespace

bool StepPieceToward(engine::Transform& piece, engine::Vec3 target, float maxStep) {
    const engine::Vec3 from = piece.position();
    const engine::Vec3 gap = target - from;
    const float distance = gap.Length();
    // With 4 units to go and a maxStep of 1, the gap is scaled by 1/4; within reach, the exact
    // target is used.
    const engine::Vec3 at =
        distance <= maxStep || distance == 0.0f ? target : from + gap * (maxStep / distance);
    piece.SetPosition(at);
    return (target - at).Length() < kPieceArrived;
}

}  // namespace game
