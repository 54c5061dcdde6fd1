#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/bosses/Boss.h"

namespace engine {
class GameObject;
}

namespace game {

// The plain walker boss: walks its row, stops at the first plant between RayStart and RayEnd,
// attacks it with attackAnims[0] (its weapon's collider makes the strikes) and walks on when
// no plant is left. It has no skill mode.
class BossMotMat : public Boss {
  public:
    engine::Ref<engine::GameObject> RayStart;
    engine::Ref<engine::GameObject> RayEnd;
    // Kept for the content; the behaviour reads none of them.
    int32_t countSkill = 0;
    int32_t limitSkill = 3;
    float timeReloadSkill = 0.0f;

    void SetWalk() override;
    void Start() override {}

  protected:
    bool FindTarget() override;
    void MakeAttack() override;
};

}  // namespace game
