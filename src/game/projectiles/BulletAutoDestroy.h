#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/monsters/ExploType.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// A short-lived effect object drawn in a row: the impacts of projectiles, damaging puffs, muzzle
// flashes, the scarecrow's bomb and lightning. All plant damage to monsters passes through it.
// Each monster collider that begins to touch it takes its damage by its type (its own row,
// every row, or poison every second); it removes its object `time` seconds after it starts;
// its row sets the draw order of all its pictures and particles.
class BulletAutoDestroy final : public engine::Component {
  public:
    static constexpr double kPosionFirstDelay = 0.2;
    static constexpr double kPosionInterval = 1.0;

    int32_t minOderRow1 = 5;  // base draw order of row 0
    int32_t minOderRow2 = 15;
    int32_t minOderRow3 = 25;
    int32_t minOderRow4 = 35;
    int32_t minOderRow5 = 45;  // base draw order of row 4
    int32_t addOderByType = 3;
    bool hasTakenDame = true;  // it damages at all
    ExploType type = ExploType::Single;
    int32_t damage = 10;      // per hit or per poison tick
    bool autoDestroy = true;  // the content field "auto": remove the object `time` after it starts
    float time = 1.0f;
    int32_t row = 0;

    int32_t Row() const { return row; }
    void SetRow(int32_t value) { row = value; }
    int32_t Damage() const { return damage; }
    // Also the receiver of "SetDamage".
    void SetDamage(int value) { damage = value; }

    // Receiver of "SetRowOder": stores the row and, for rows 0 to 4, sorts every particle
    // system and picture of the object for it. Other rows are only stored.
    void SetRowOder(int _row);
    // Gives every picture of the object and below it this sorting order.
    void setOderSprite(int oder);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    // Damages the touched object 'delay' seconds from now and then every second, with the
    // damage of the moment, until either object is gone.
    engine::Routine PosionDamageIE(engine::Ref<engine::GameObject> target, double delay);
    void Hit(engine::GameObject& touched);
};

}  // namespace game
