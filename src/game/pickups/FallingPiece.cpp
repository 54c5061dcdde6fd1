/*
 * Moves a dropped piece through falling, lying and flying to its bar, one step per frame.
 * StartFall and StartFlight set the state and speed, and Update carries the motion on from there.
 * LyingOver hands the end of the lying to the derived class.
 */
#include "game/pickups/FallingPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/BaseOder.h"

namespace game {

namespace {

constexpr float kPieceArrived = 0.001f;
constexpr float kPieceDepth = -8.0f;
constexpr float kPieceFlightSpeed = 3.0f;

// Moves piece one step of at most maxStep toward target, landing on it when nearer; true once
// it is there.
bool StepPieceToward(engine::Transform& piece, engine::Vec3 target, float maxStep) {
    const engine::Vec3 from = piece.position();
    const engine::Vec3 gap = target - from;
    const float distance = gap.Length();
    // With a gap of 5 and a step of 0.5 the piece moves a tenth of the gap; within one step it
    // lands exactly, so it cannot overshoot.
    const engine::Vec3 at =
        distance <= maxStep || distance == 0.0f ? target : from + gap * (maxStep / distance);
    piece.SetPosition(at);
    return (target - at).Length() < kPieceArrived;
}

}  // namespace

void FallingPiece::StartFall(int pieceType, int pieceRow, float toX, float toY,
                             std::span<const PieceDrop> kinds) {
    if (auto* order = gameObject().GetComponent<BaseOder>()) {
        order->ImageOderByRow(pieceRow);
    }
    if (pieceType >= 0 && static_cast<size_t>(pieceType) < kinds.size()) {
        moveFromX = toX;
        // A spot at height 2 with rise 10 starts the piece at 12; a negative rise starts it below,
        // and it climbs.
        moveFromY = toY + kinds[pieceType].rise;
        speed = kinds[pieceType].speed;
    }
    moveToX = toX;
    moveToY = toY;
    transform().SetPosition({moveFromX, moveFromY, kPieceDepth});
    state = PieceState::Falling;
}

void FallingPiece::StartFlight(int order) {
    speed = kPieceFlightSpeed;
    if (auto* picture = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
        picture->sortingOrder = order;
    }
    state = PieceState::Flying;
}

void FallingPiece::Update() {
    const float dt = world().time().deltaTime();
    if (state == PieceState::Falling &&
        StepPieceToward(transform(), {moveToX, moveToY, kPieceDepth}, speed * dt)) {
        state = PieceState::Lying;
    }
    // Tested separately from the fall, so the landing frame already counts towards the lying time.
    if (state == PieceState::Lying) {
        time += dt;
        if (time >= timeDelay) {
            // Called again every frame until the state leaves Lying, because time is not reset.
            LyingOver();
        }
    } else if (state == PieceState::Flying && StepPieceToward(transform(), sunBar, speed * dt)) {
        state = PieceState::Done;
        world().Destroy(gameObject());
    }
}

}  // namespace game
