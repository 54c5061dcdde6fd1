#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Where a dying monster or boss reports itself; the battle controller counts the wave down.
class DeathReports {
  public:
    // The battle's count, or null outside a battle.
    static DeathReports* OfBattle();

    // The only way a death is counted.
    virtual void UpdateListMonter(engine::GameObject& go) = 0;

  protected:
    ~DeathReports() = default;
};

}  // namespace game
