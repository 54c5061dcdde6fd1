#pragma once

#include "game/pickups/FallingPiece.h"

namespace game {

// A gold coin of the victory bonus: it drops to its spot, lies there for timeDelay seconds and
// then flies to the gold display (sunBar) by itself, adding 10 to the battle's gold as it leaves.
class GoldDrop : public FallingPiece {
  public:
    // Type 0 falls from the sky, type 1 pops out of a cannon; both land on (toX, toY).
    void Init(int pieceType, int pieceRow, float toX, float toY);

  private:
    void LyingOver() override;
};

}  // namespace game
