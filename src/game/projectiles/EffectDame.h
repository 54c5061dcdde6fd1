#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// A damage, a row and a column kept with an effect. Nothing reads or writes it in the battle,
// and a contact does nothing.
class EffectDame : public engine::Component {
  public:
    int32_t damage = 0;
    int32_t row = 0;
    int32_t col = 0;

    int32_t Damage() const { return damage; }
    void SetDamage(int32_t value) { damage = value; }
    int32_t Row() const { return row; }
    void SetRow(int32_t value) { row = value; }
    int32_t Col() const { return col; }
    void SetCol(int32_t value) { col = value; }
};

}  // namespace game
