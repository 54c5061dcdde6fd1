#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Moves its object every frame by velocity × speed, in a straight line (monsters and bosses) or
// along an arc that falls by gravity and ends below a floor height (fireballs).
class Movement final : public engine::Component {
  public:
    enum class Style : int32_t { Enemy = 0, Bullet = 1 };

    engine::Vec2 velocity;    // direction and pace, in units per second at speed 1
    float gravity = 0.008f;   // style Bullet: velocity.y lost per 1/60 s of game time
    float basicSpeed = 0.0f;  // the speed when moving
    float speed = 0.0f;       // the current multiplier of velocity; 0 while a monster stands
    Style style = Style::Enemy;
    bool isMove = false;
    float minY = 0.0f;  // style Bullet: below this world height the object is destroyed

    bool IsMove() const { return isMove; }
    // Starting restores speed from basicSpeed; stopping zeroes it.
    void SetIsMove(bool value);
    float BasicSpeed() const { return basicSpeed; }
    void SetBasicSpeed(float value);
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float MinY() const { return minY; }
    void SetMinY(float value) { minY = value; }

    void Update() override;

  private:
    // Moves by the displacement given in the object's own axes.
    void TranslateSelf(engine::Vec2 displacement);
};

}  // namespace game
