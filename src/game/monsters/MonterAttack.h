#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/monsters/ExploType.h"

namespace engine {
class Collider2D;
}

namespace game {

// The short-lived strike object of a monster or boss attack: the plants that touch it take its
// damage, within its row or across all rows by its type. Its creator gives it a row (message
// "SetRowOder") and its damage. It is not used up by a hit: every plant collider that enters it
// is hurt once per entry.
class MonterAttack final : public engine::Component {
  public:
    int32_t minOderRow1 = 5;  // base draw order of row 0
    int32_t minOderRow2 = 15;
    int32_t minOderRow3 = 25;
    int32_t minOderRow4 = 35;
    int32_t minOderRow5 = 45;  // base draw order of row 4
    int32_t addOderByType = 3;
    bool hasTakenDame = true;  // it damages only while this is set
    ExploType type = ExploType::Single;
    int32_t damage = 10;      // per contact; every creator overwrites it
    bool autoDestroy = true;  // the content field "auto": remove the object `time` after it starts
    float time = 1.0f;
    int32_t row = 0;

    // Receiver of "SetRowOder": stores the row and, for rows 0 to 4, sorts every particle and
    // picture renderer of the strike for it.
    void SetRowOder(int _row);
    // Receiver of "SetDamage".
    void SetDamage(int value) { damage = value; }

    int32_t Row() const { return row; }
    void SetRow(int32_t value) { row = value; }
    int32_t Damage() const { return damage; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    bool Reaches(const engine::GameObject& plant) const;
};

}  // namespace game
