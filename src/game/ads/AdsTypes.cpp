/*
 * Describes the admobads component to the type registry: the fields that can be set as data and
 * the operations that can be called by name.
 */
#include "game/ads/AdsTypes.h"

#include "engine/data/Reflect.h"
#include "game/ads/admobads.h"

namespace game {

// Ad handles such as bannerview and interstitial are left out too, as they are filled in while the
// game runs. isRewardReady has no entry, so C++ code calls it directly.
void RegisterAdsTypes(engine::TypeRegistry& types) {
    // callBackObj and callBackFunction are written by the callers, never set with a scene.
    types.Component<admobads>("admobads")
        .Field("hidebanner", &admobads::hidebanner)
        .Field("appid", &admobads::appid)
        .Field("bannerid", &admobads::bannerid)
        .Field("intersitialid", &admobads::intersitialid)
        .Field("admobrewardedvideoid", &admobads::admobrewardedvideoid)
        .Field("androidServerIdsUrl", &admobads::androidServerIdsUrl)
        .Field("iOSServerIdsUrl", &admobads::iOSServerIdsUrl)
        .Field("useServerAds", &admobads::useServerAds)
        .Method("showinterstialad", &admobads::showinterstialad)
        .Method("showAdmobVideo", &admobads::showAdmobVideo)
        .Method("requestbanner", &admobads::requestbanner)
        .Method("ShowBanner", &admobads::ShowBanner)
        .Method("HideBanner", &admobads::HideBanner)
        .Method("DestroyBannerAd", &admobads::DestroyBannerAd);
}

}  // namespace game
