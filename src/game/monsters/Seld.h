#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A monster's shield: a collider on a part of the figure, two levels below the monster's root.
// Hits on it wear the shield down instead of the monster, and its picture on the figure changes
// in four steps as it wears. Once broken it shows nothing, and the next hit switches its object
// off so that later shots reach the monster. Pressing it with the pointer wears it too.
class Seld final : public engine::Component {
  public:
    // The picture shown while the shield is whole.
    static constexpr const char* kWholeAttachment = "zombie_0014_Layer-5";
    static constexpr int32_t kPressDamage = 10;

    float pecentSeld = 1.0f;  // remaining fraction, 0 to 1
    std::string seldSlot;     // the figure's slot that shows the shield
    // The shield's pictures by wear: [0] from 75 % up to 100 %, [1] from 50 %, [2] from 25 %,
    // [3] below 25 %.
    std::vector<std::string> seldCraftAttackment;
    engine::Ref<engine::SkeletonAnimation> skeletonRenderer;   // not used by the shield
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the figure showing the shield
    int32_t maxValue = 200;                                    // points when whole
    int32_t value = 200;     // points left; a new shield starts whole, at maxValue
    bool isDestroy = false;  // broken
    bool updated = false;    // the picture is refreshed on the next frame

    float PecentSeld() const { return pecentSeld; }
    // Also asks for the picture to be refreshed.
    void SetPecentSeld(float fraction);

    // A hit on the shield. The first hit after it broke switches its object off and does
    // nothing else; damage beyond the points left is lost.
    void TakenDamage(int damage);
    // Shows the picture for the remaining fraction.
    void UpdateSeld();

    void Awake() override;
    void Update() override;
    void OnMouseDown() override;

  private:
    void ShowPicture(const std::string& attachment, int picture);
};

}  // namespace game
