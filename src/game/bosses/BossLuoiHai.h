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

// The teleporting boss. Once per life it walks through plants until its x drops below
// timeCastSkill, stands, plays its skill animation and has the battle open a pair of gates in
// its row (the entry gate at TelepotLocal, the exit gate 3 units nearer the end of the row),
// stands 10 s more and from then on is a walker without skill.
class BossLuoiHai : public Boss {
  public:
    static constexpr float kStandAfterCast = 10.0f;

    engine::Ref<engine::GameObject> RayStart;
    engine::Ref<engine::GameObject> RayEnd;
    engine::Ref<engine::GameObject> TelepotLocal;  // where the entry gate opens
    engine::TemplateRef TeleportPr;  // the gate: GateTelepot, BulletAutoDestroy, collider
    float pecentEffect = 0.0f;       // kept for the content
    float timeCastSkill = 4.0f;      // world x below which the boss casts
    bool fullMana = true;            // the cast is still to come
    bool castSpell = false;          // kept for the content
    int32_t skill = 1;               // 1 until the cast and its wait are over

    void SetWalk() override;
    void Start() override {}

  protected:
    void RunFrame(float dt) override;
    void StandFrame(float dt) override;
    bool FindTarget() override;
    void MakeAttack() override;
    void AttackEnded() override;

  private:
    void MakeSkill();
    engine::Routine CreateGate(float delay);
};

}  // namespace game
