#pragma once

#include "game/pickups/FallingPiece.h"

namespace game {

// A sun on the field: it falls to its spot, lies there for timeDelay seconds and vanishes, unless
// the pointer passes over it first; then it flies to the sun count and is worth 50.
class Sun final : public FallingPiece {
  public:
    // Type 0 falls from the sky, type 1 rises a little out of a plant; both land on (toX, toY).
    void Init(int pieceType, int pieceRow, float toX, float toY);
    // Collects the sun while it falls or lies.
    void OnMouseOver() override;

  private:
    void LyingOver() override;
};

}  // namespace game
