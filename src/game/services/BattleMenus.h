#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// What the menus of the battle scene (the pre-battle table, the gift dialogs) ask of the battle
// controller.
class BattleMenus {
  public:
    // The battle controller, or null outside a battle.
    static BattleMenus* OfBattle();

    // The position of the level played in the level table.
    virtual int32_t Level() const = 0;
    // Called once by the pre-battle table with the chosen plant and magic item ids.
    virtual void StartGame(const std::vector<int32_t>& plant,
                           const std::vector<int32_t>& magic) = 0;
    // The gift dialog was confirmed.
    virtual void HaveGiftOK() = 0;
    // The controller's scene object, which receives the rewarded ad's callback by name.
    virtual engine::GameObject& CallbackObject() = 0;

  protected:
    ~BattleMenus() = default;
};

}  // namespace game
