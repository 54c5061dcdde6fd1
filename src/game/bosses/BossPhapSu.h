#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/bosses/Boss.h"

namespace engine {
class GameObject;
}

namespace game {

// The mage boss. It walks and stops like a walker boss, but attacks from a distance: with its
// mana full it has the battle rain a chain of fire magic on random cells of the whole field,
// which empties the mana (it refills by one a second); otherwise it throws a fireball along its
// row. Three seconds after it starts it registers itself with the battle.
class BossPhapSu : public Boss {
  public:
    static constexpr float kRegisterDelay = 3.0f;
    static constexpr float kFireMagicInterval = 0.3f;
    static constexpr int32_t kFireMagicChainEnd = 6;  // the chain's counter stops here
    static constexpr float kManaInterval = 1.0f;

    engine::Ref<engine::GameObject> RayStart;
    engine::Ref<engine::GameObject> RayEnd;
    engine::Ref<engine::GameObject> RayEnd2;  // kept for the content
    engine::TemplateRef FireBallPr;           // MonterAttack, Bullet, Movement in style Bullet
    engine::Ref<engine::GameObject> FireBallPoint;
    engine::TemplateRef FireMagicPr;  // one fire magic; carries MonterAttack
    float pecentEffect = 0.0f;        // share of the fireball attack before the throw
    int32_t skill = 0;                // 0 fireball, 1 fire magic; also the attack's index
    float timeReloadSkill = 0.0f;     // kept for the content
    bool fullMana = true;
    int32_t countSkill = 0;  // fire magics of the current chain
    int32_t maxMana = 7;
    int32_t mana = 6;

    void AddMana(int more);

    void SetWalk() override;
    void Start() override;

  protected:
    bool FindTarget() override;
    void MakeAttack() override;
    void AttackEnded() override;

  private:
    void ReloadSkill();
    // Adds mana; past maxMana it is full.
    void FillMana(int more);
    engine::Routine SaveBossPhapSuIE(float delay);
    engine::Routine CreateFireMagic(float delay);
    engine::Routine CreateFireBall(float delay);
    engine::Routine TestAddMana(float delay);
};

}  // namespace game
