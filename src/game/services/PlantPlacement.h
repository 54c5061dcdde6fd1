#pragma once

#include "engine/core/Object.h"
#include "game/content/DataPlants.h"

namespace engine {
class GameObject;
}

namespace game {

// What a seed card hands the plant it places on a cell (a component of the plant's object).
class PlantPlacement {
  public:
    // The plant's record of the plant table.
    virtual void SetPlantData(const DataPlants::Plant& record) = 0;
    // The cell the plant stands on.
    virtual void SetCell(engine::Ref<engine::GameObject> value) = 0;

  protected:
    ~PlantPlacement() = default;
};

}  // namespace game
