#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/bosses/Boss.h"

namespace engine {
class GameObject;
}

namespace game {

// A walker boss: walks its row, stops at the first plant in reach, attacks it with its attack
// animation (its weapon's collider makes the strikes) and walks on when no plant is left.
// With bossID 1 it has a skill mode: after limitSkill ordinary attacks it reaches further, to
// RayEnd2, and attacks with attackAnims[1] until it has walked more than 2 s in that mode.
class BossBoCap : public Boss {
  public:
    static constexpr int32_t kSkillBossID = 1;
    static constexpr float kSkillWalkLimit = 2.0f;
    static constexpr int32_t kLimitAfterSkill = 5;

    engine::Ref<engine::GameObject> RayStart;
    engine::Ref<engine::GameObject> RayEnd;
    engine::Ref<engine::GameObject> RayEnd2;  // the far end of the reach in skill mode
    int32_t skill = 0;                        // 1 in skill mode; also the attack's index
    int32_t countSkill = 0;                   // ordinary attacks since the last skill mode
    int32_t limitSkill = 3;
    float timeReloadSkill = 0.0f;  // walking time in skill mode

    void SetWalk() override;
    void Start() override {}

  protected:
    void RunFrame(float dt) override;
    bool FindTarget() override;
    void MakeAttack() override;

  private:
    void ReloadSkill();
};

}  // namespace game
