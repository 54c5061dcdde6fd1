#pragma once

namespace game {

// The health of a plant, as a monster's strike reaches it (a component of the plant's object).
class PlantHealth {
  public:
    virtual void TakenDamage(int amount) = 0;

  protected:
    ~PlantHealth() = default;
};

}  // namespace game
