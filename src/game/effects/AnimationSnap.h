#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

namespace game {

// Keeps a still figure alive: every 2 to 9 whole seconds it plays state[1] once on track 10,
// over the base animation that keeps running on track 0.
class AnimationSnap : public engine::Component {
  public:
    std::vector<std::string> state;  // [1] is the animation that is replayed
    engine::Ref<engine::SkeletonAnimation> Skelo;
    float attackTime = 0.5f;

    void Start() override;

  private:
    engine::Routine SnapIE();
};

}  // namespace game
