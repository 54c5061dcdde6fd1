#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's one gateway to advertising: interstitial ads at pauses and at the end of battles,
// rewarded ads for the gift buttons. Created once, it survives scene loads; a copy in a later
// scene removes itself.
//
// No advertising network is connected yet: every ad asked for is unavailable, so nothing is
// shown, a line is logged, and a rewarded ad grants nothing (the callback is never delivered).
class admobads : public engine::Component {
  public:
    static admobads* Instance() { return instance_.get(); }

    // The receiver of the rewarded-ad message and the operation delivered to it when the
    // player closes a rewarded ad. Written by the callers just before showAdmobVideo().
    engine::Ref<engine::GameObject> callBackObj;
    std::string callBackFunction;

    void Awake() override;

    // Shows the loaded interstitial ad, or asks for one.
    void showinterstialad();
    // Shows the loaded rewarded ad, or asks for one.
    void showAdmobVideo();
    // Whether a rewarded ad is loaded and can be shown now.
    bool isRewardReady() const;

  private:
    static engine::Ref<admobads> instance_;
};

}  // namespace game
