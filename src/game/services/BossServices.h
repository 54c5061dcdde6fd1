#pragma once

#include "engine/data/Assets.h"

namespace engine {
class GameObject;
}

namespace game {

// What the bosses' skills ask of the battle controller.
class BossServices {
  public:
    // The battle's services, or null outside a battle.
    static BossServices* OfBattle();

    // One strike of a field-wide spell on a random cell of the whole grid, with the damage.
    virtual void CreateEffectAll(const engine::TemplateRef& fireMagicPr, int damage) = 0;
    // Opens a gate pair in the boss's row: the entry gate at local now, the exit gate 0.3 s
    // later 3 units nearer the end of the row.
    virtual void CreateTelepotGate(const engine::TemplateRef& TelepotPr,
                                   const engine::Ref<engine::GameObject>& local,
                                   engine::GameObject& boss) = 0;
    // Registers a boss unless one registered earlier still exists.
    virtual void SaveBossPhapSu(engine::GameObject& go) = 0;

  protected:
    ~BossServices() = default;
};

}  // namespace game
