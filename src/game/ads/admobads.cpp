#include "game/ads/admobads.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<admobads> admobads::instance_;

void admobads::Awake() {
    if (instance_ && instance_.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_.Reset(this);
    world().DontDestroyOnLoad(gameObject());
}

void admobads::showinterstialad() {
    world().log().Write("No ad available: interstitial ad not shown");
}

void admobads::showAdmobVideo() {
    world().log().Write("No ad available: rewarded ad not shown, nothing granted");
}

bool admobads::isRewardReady() const {
    return false;
}

}  // namespace game
