#include "game/ads/AdsTypes.h"

#include "engine/data/Reflect.h"
#include "game/ads/admobads.h"

namespace game {

void RegisterAdsTypes(engine::TypeRegistry& types) {
    // callBackObj and callBackFunction are written by the callers, never set with a scene.
    types.Component<admobads>("admobads")
        .Method("showinterstialad", &admobads::showinterstialad)
        .Method("showAdmobVideo", &admobads::showAdmobVideo);
}

}  // namespace game
