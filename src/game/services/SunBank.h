#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

// The sun and the gold of the battle, as the seed cards, the suns and the gold coins reach them.
// The battle controller keeps them.
class SunBank {
  public:
    // The battle's bank, or null outside a battle.
    static SunBank* OfBattle();

    virtual int32_t SunNumber() const = 0;
    // Planting pays; when the sun does not cover value nothing changes.
    virtual void SubSun(int value) = 0;
    // A collected sun reports itself: the sun grows by 50 (none changes nothing).
    virtual void UpdateSun(engine::GameObject* go) = 0;
    // A gold coin reports itself as it starts to fly: the battle's gold grows by 10.
    virtual void UpdateGold(engine::GameObject* go) = 0;

  protected:
    ~SunBank() = default;
};

}  // namespace game
