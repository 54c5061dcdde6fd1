#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Where a sun or a gold coin is in its short life.
enum class PieceState : int32_t { Idle = 0, Falling = 1, Lying = 2, Flying = 3, Done = 4 };

// How a piece of one kind is dropped: how far above its spot it starts and how fast it falls.
struct PieceDrop {
    float rise = 0.0f;
    float speed = 0.0f;
};

// What a sun and a gold coin share: dropped over its spot, the piece falls (or rises) onto it,
// lies there for timeDelay seconds, and flies to its bar once collected or sent off; it is gone
// when it gets there. What ends the lying is the kind's own (LyingOver).
class FallingPiece : public engine::Component {
  public:
    int32_t type = 0;  // the kind is passed to Init instead
    PieceState state = PieceState::Idle;
    float speed = 0.0f;
    float timeDelay = 0.0f;                     // how long it lies
    engine::Vec3 sunBar{-28.0f, 25.0f, -8.0f};  // where it flies
    int32_t row = 0;
    float moveFromX = 0.0f;
    float moveFromY = 0.0f;
    float moveToX = 0.0f;
    float moveToY = 0.0f;
    float time = 0.0f;  // seconds spent lying

    void Update() override;

  protected:
    // Puts the piece over (toX, toY) as kinds[pieceType] says (a kind not listed starts where it
    // was, at its own speed), in the draw order of pieceRow, and starts its fall.
    void StartFall(int pieceType, int pieceRow, float toX, float toY,
                   std::span<const PieceDrop> kinds);
    // Sends the piece to its bar, drawn at order (above the rows).
    void StartFlight(int order);
    // The piece has lain for timeDelay seconds.
    virtual void LyingOver() = 0;
};

}  // namespace game
