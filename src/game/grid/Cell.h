#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// One cell of the battlefield grid. Its object also carries a box trigger collider, which the
// battle set-up switches off for the cells of blocked rows.
class Cell final : public engine::Component {
  public:
    enum class ObjectType : int32_t { NONE = 0, Cell = 1, Plant = 2 };

    int32_t id = 0;     // position in the battle controller's cell list, given at set-up
    int32_t row = 0;    // 0 to 4, set with the scene
    int32_t colum = 0;  // left to right, set with the scene
    ObjectType type = ObjectType::Cell;
    bool hasPlant = false;  // true while a plant stands in the cell

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    ObjectType Type() const { return type; }
    void SetType(ObjectType v) { type = v; }
    int32_t Row() const { return row; }
    void SetRow(int32_t v) { row = v; }
    int32_t Colum() const { return colum; }
    void SetColum(int32_t v) { colum = v; }
    bool HasPlant() const { return hasPlant; }
    void SetHasPlant(bool v) { hasPlant = v; }
};

}  // namespace game
