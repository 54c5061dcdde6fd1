#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// Keeps its object on a bone of the figure it hangs under, so that a collider on it (a boss's
// weapon) swings with the animations. The object must be a direct child of the figure's object;
// `offset` is the point in the bone's own space that the object follows.
class BoneFollower : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> figure;
    std::string bone;
    engine::Vec2 offset;

    void Start() override;
    // After the figure has advanced, before the physics step sees the collider.
    void LateUpdate() override;

  private:
    int boneIndex_ = -1;
};

}  // namespace game
