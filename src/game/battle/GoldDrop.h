#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A gold coin of the victory bonus: it drops to its spot, lies there for timeDelay seconds and
// then flies to the gold display by itself, adding 10 to the battle's gold as it leaves.
class GoldDrop : public engine::Component {
  public:
    int32_t type = 0;   // the kind is passed to Init instead
    int32_t state = 0;  // 0 idle, 1 falling, 2 lying, 3 flying to the bar, 4 done
    float speed = 0.0f;
    float timeDelay = 0.0f;                     // how long it lies before it flies off
    engine::Vec3 sunBar{-28.0f, 25.0f, -8.0f};  // where it flies: the gold display
    int32_t row = 0;
    float moveFromX = 0.0f;
    float moveFromY = 0.0f;
    float moveToX = 0.0f;
    float moveToY = 0.0f;
    float time = 0.0f;  // seconds spent lying

    // Type 0 falls from the sky, type 1 pops out of a cannon; both land on (toX, toY).
    void Init(int pieceType, int pieceRow, float toX, float toY);
    void Update() override;
};

}  // namespace game
