#pragma once

#include "engine/data/Assets.h"
#include "game/content/DataPlants.h"

namespace game {

// The lawn of the battle as the plants and the seed cards see it.
class BattleLawn {
  public:
    // The battle's lawn, or null outside a battle.
    static BattleLawn* OfBattle();

    // The battle's plant table.
    virtual engine::AssetRef<DataPlants> GetPlantData() const = 0;
    // The world x of the lawn's right edge, the far side of its cells; infinity without cells.
    // Plants see no further than about this (the monsters wait at their spawn points beyond).
    virtual float LawnRightEdge() const = 0;

  protected:
    ~BattleLawn() = default;
};

}  // namespace game
