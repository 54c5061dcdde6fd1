#pragma once

#include <optional>
#include <string>

#include "engine/ads/AdPlatform.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpFetch.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's one gateway to the ad network. Created once in the first scene, it survives scene
// loads; a copy in a later scene removes itself. It can fetch the ids of its ad units from a
// server before it starts the network, keeps one interstitial and one rewarded ad loaded,
// shows interstitials when the battle and the exit scene ask, shows a rewarded ad for the gift
// buttons and, when the player closes it, delivers callBackFunction by name to callBackObj.
// Every event of the network is written to the log.
//
// An ad on screen is never destroyed or replaced: a load that lands while it shows is held for
// the next show, and the shown ad goes once it has left the screen. At most one load of each
// full-screen kind is on its way at a time; asking for another meanwhile adds none.
//
// Trace events: "ads_ask" when a caller asks for an ad (with the format and whether one is
// shown), "ads_request" when a load is sent (with the format), "ads_reward" when the rewarded
// ad's message is sent.
class admobads : public engine::Component {
  public:
    static admobads* Instance() { return instance_.get(); }

    bool hidebanner = false;  // kept with the scene; nothing reads it
    std::string appid;        // kept, not passed on
    std::string bannerid;
    std::string intersitialid;
    std::string admobrewardedvideoid;
    engine::AdId rewardbasedad = engine::kNoAd;  // the last rewarded ad that loaded
    std::string androidServerIdsUrl;             // the ad-unit document
    std::string iOSServerIdsUrl;                 // kept with the scene; nothing reads it
    bool useServerAds = false;                   // fetch the document before starting
    engine::AdId bannerview = engine::kNoAd;
    engine::AdId interstitial = engine::kNoAd;  // the last interstitial that loaded
    std::optional<engine::AdRequest> bannerrequest;
    engine::AdRequest interstialrequest;
    std::string agefilter;  // the stored "agecheck"; no request carries it
    std::string m_scene;    // the active scene, refreshed every frame
    int privacyvalue = 0;   // banners show only when it is not 0
    int removeadvalue = 0;  // 1 keeps the banner out of "EndslessGame"

    // The receiver of the rewarded-ad message and the operation delivered to it when the
    // player closes a rewarded ad. Written by the callers just before showAdmobVideo().
    engine::Ref<engine::GameObject> callBackObj;
    std::string callBackFunction;
    bool adUnitsLoaded = false;  // true after a good fetch, false after a failed one
    // How long the fetch may take and how long its document may be.
    engine::HttpLimits fetchLimits{10.0, 64 * 1024};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the loaded interstitial, or asks for one (and shows nothing now).
    void showinterstialad();
    // Shows the loaded rewarded ad, or asks for one (and shows nothing now).
    void showAdmobVideo();
    // Whether a rewarded ad is loaded and can be shown now.
    bool isRewardReady() const;

    void requestintersitial();
    void RequestAndLoadRewardedAd();
    void requestbanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();

  private:
    // What the controller knows of a full-screen kind besides the ad it holds.
    struct FullScreenKind {
        engine::AdId onScreen = engine::kNoAd;  // shown, and not yet closed or failed to show
        bool loading = false;                   // a load is on its way
    };

    static engine::Ref<admobads> instance_;
    FullScreenKind interstitialKind_;
    FullScreenKind rewardedKind_;

    engine::Routine FetchAdUnitsIE(std::string address);
    void startAdsInit();
    void OnInterstitialLoaded(engine::AdId ad, const std::string& error);
    void OnRewardedLoaded(engine::AdId ad, const std::string& error);
    void OnRewardedClosed(engine::AdId ad);
    // Makes ad the held one of its kind. The one held before is destroyed, unless it is on
    // screen: then it goes when it leaves the screen.
    void Hold(engine::AdId& held, FullScreenKind& kind, engine::AdId ad);
    // The ad has left the screen (closed, or failed to show). It is destroyed unless it is still
    // the held one; returns whether it is.
    bool LeftScreen(engine::AdId held, FullScreenKind& kind, engine::AdId ad);
    engine::AdPlatform* platform() const;
    void TraceFormat(const char* event, const char* format);
    void TraceAsk(const char* format, bool showing);
};

}  // namespace game
