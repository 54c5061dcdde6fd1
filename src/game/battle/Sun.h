#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A sun on the field: it falls to its spot, lies there for timeDelay seconds and vanishes, unless
// the pointer passes over it first; then it flies to the sun count and is worth 50.
class Sun final : public engine::Component {
  public:
    int32_t type = 0;   // the kind is passed to Init instead
    int32_t state = 0;  // 0 idle, 1 falling, 2 lying, 3 flying to the bar, 4 done
    float speed = 0.0f;
    float timeDelay = 0.0f;                     // how long it lies before it vanishes
    engine::Vec3 sunBar{-28.0f, 25.0f, -8.0f};  // where it flies when collected
    int32_t row = 0;
    float moveFromX = 0.0f;
    float moveFromY = 0.0f;
    float moveToX = 0.0f;
    float moveToY = 0.0f;
    float time = 0.0f;  // seconds spent lying

    // Type 0 falls from the sky, type 1 rises a little out of a plant; both land on (toX, toY).
    void Init(int pieceType, int pieceRow, float toX, float toY);
    void Update() override;
    // Collects the sun while it falls or lies.
    void OnMouseOver() override;

  private:
    void SetPictureOrder(int order);
};

}  // namespace game
