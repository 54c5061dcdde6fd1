/*
 * Runs the interstitial, rewarded and banner ads from one object that lives on across scenes.
 * Start either fetches the ad-unit ids first or goes straight to startAdsInit, which starts the
 * platform and asks for one interstitial and one rewarded ad. Each load answers through a callback
 * that holds the new ad and gives it a listener; when that ad closes or fails to show, the
 * listener asks for the next. For both kinds the held id and the id on screen are kept apart,
 * since a new ad can land while an old one shows. The banner is placed by Update according to the
 * scene.
 */
#include "game/ads/admobads.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ads/AdSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/net/HttpFetch.h"
#include "engine/prefs/PrefStore.h"
#include "game/SingleInstance.h"
#include "game/ads/AdUnits.h"
#include "game/content/PrefKeys.h"

namespace game {

engine::Ref<admobads> admobads::instance_;

namespace {

// Update compares these whole with the world's scene name; in a scene of any other name it leaves
// the banner as it was.
constexpr const char* kHomeScene = "Home";
constexpr const char* kEndlessScene = "EndslessGame";

std::string PaidLine(const char* what, const engine::AdPaidValue& value) {
    return std::string(what) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.value);
}

}  // namespace

// Looked up afresh on each call, and null in a world without an AdSystem, so callers check the
// result before using it.
engine::AdPlatform* admobads::platform() const {
    auto* system = world().GetSystem<engine::AdSystem>();
    return system != nullptr ? &system->platform() : nullptr;
}

void admobads::TraceFormat(const char* event, const char* format) {
    if (world().trace().enabled()) {
        world().trace().Emit(event, {{"format", format}});
    }
}

void admobads::TraceAsk(const char* format, bool showing) {
    if (world().trace().enabled()) {
        world().trace().Emit("ads_ask", {{"format", format}, {"show", showing}});
    }
}

// Life ---------------------------------------------------------------------------------------

void admobads::Awake() {
    // For a duplicate the call has already asked for its object to be destroyed; returning here
    // keeps it from being marked to outlive the scene.
    if (!RegisterSingleInstance(instance_, *this)) {
        return;
    }
    world().DontDestroyOnLoad(gameObject());
}

void admobads::OnDestroy() {
    // A duplicate passes through here too and must not clear the reference to the instance that
    // stays.
    if (instance_.get() == this) {
        instance_.Reset();
    }
}

void admobads::Start() {
    // Keeps a duplicate that still gets its Start from fetching ids or loading ads a second time.
    if (instance_.get() != this) {
        return;
    }
    if (useServerAds) {
        StartRoutine(
            FetchAdUnitsIE(ResolveAdUnitsAddress(androidServerIdsUrl, world().assets().root())));
    } else {
        startAdsInit();
    }
}

// The address is taken by value because the coroutine goes on after Start has returned; a
// reference to the temporary passed there would dangle after the first wait.
engine::Routine admobads::FetchAdUnitsIE(std::string address) {
    // The request is released when the routine ends, whichever way.
    engine::HttpFetch request(address, fetchLimits);
    while (!request.Poll()) {
        co_await engine::NextFrame();
    }
    const engine::HttpResult& result = request.result();
    // Starts as the fetch's own error; when the fetch worked, ParseAdUnits fills it in if the body
    // is no JSON object. The branch below thus reports both kinds of failure.
    std::string error = result.error;
    std::optional<AdUnits> units;
    if (result.ok) {
        units = ParseAdUnits(result.body, error);
    }
    if (!units) {
        world().log().Write("data error :" + error);
        adUnitsLoaded = false;
        co_return;
    }
    // All four ids are replaced, so one that the document lacks becomes empty here. They must be
    // set before startAdsInit, whose loads read them.
    appid = units->app_id;
    bannerid = units->banner_id;
    intersitialid = units->interstitial_id;
    admobrewardedvideoid = units->reward_id;
    world().log().Write("data : " + result.body);
    adUnitsLoaded = true;
    startAdsInit();
}

void admobads::startAdsInit() {
    agefilter = world().prefs().GetString(kAgeCheckKey, "");
    // ShowBanner tests this copy, not the preference itself. An unset preference gives 0, which
    // keeps the banner from being shown.
    privacyvalue = world().prefs().GetInt(kPrivacyValueKey, 0);
    world().log().Write("adscalled");
    if (engine::AdPlatform* ads = platform()) {
        ads->Start([] {});
    }
    world().log().Write("againrun");
    requestintersitial();
    RequestAndLoadRewardedAd();
}

// Interstitial -------------------------------------------------------------------------------

void admobads::requestintersitial() {
    agefilter = world().prefs().GetString(kAgeCheckKey, "");
    engine::AdPlatform* ads = platform();
    if (ads == nullptr) {
        TraceFormat("ads_request", "interstitial");
        return;
    }
    // An ad on screen is spared, as it still has to report its closing. This comes before the
    // check for a running load on purpose: when an ad closes while its successor is still loading,
    // the closed ad is released here although no new load starts.
    if (interstitial != engine::kNoAd && interstitial != interstitialKind_.onScreen) {
        ads->Destroy(interstitial);
        interstitial = engine::kNoAd;
    }
    // The load on its way will do; a second one would start a second chain of retries.
    if (interstitialKind_.loading) {
        return;
    }
    // Set only once a platform is known, since it is the load's answer that clears it, and before
    // Load, so that an answer given during the call would not be overwritten.
    interstitialKind_.loading = true;
    TraceFormat("ads_request", "interstitial");
    // The answer may come after this component is gone; the callbacks test the reference and then
    // do nothing.
    engine::Ref<admobads> self(this);
    ads->Load(engine::AdFormat::Interstitial, intersitialid, engine::AdRequest{},
              [self](engine::AdId ad, const std::string& error) {
                  if (self) {
                      self->OnInterstitialLoaded(ad, error);
                  }
              });
}

void admobads::OnInterstitialLoaded(engine::AdId ad, const std::string& error) {
    // Cleared before anything else, because requestintersitial turns back while it is set and the
    // calls below would have no effect.
    interstitialKind_.loading = false;
    engine::Log& log = world().log();
    engine::AdPlatform* ads = platform();
    if (!error.empty()) {
        log.Write("Interstitial ad failed to load with error: " + error);
        requestintersitial();
        return;
    }
    if (ad == engine::kNoAd || ads == nullptr) {
        log.Write("Interstitial ad failed to load.");
        requestintersitial();
        return;
    }
    log.Write("Interstitial ad loaded.");
    Hold(interstitial, interstitialKind_, ad);
    engine::Ref<admobads> self(this);
    engine::AdListener listener;
    listener.opened = [self] {
        if (self) {
            self->world().log().Write("Interstitial ad opening.");
        }
    };
    // The ad's id is captured because the member may already name a newer ad by the time this one
    // closes.
    listener.closed = [self, ad] {
        if (self) {
            self->world().log().Write("Interstitial ad closed.");
            // The next one loads now that this one is off the screen, unless one that landed
            // while it showed is already held.
            if (self->LeftScreen(self->interstitial, self->interstitialKind_, ad)) {
                self->requestintersitial();
            }
        }
    };
    listener.impression = [self] {
        if (self) {
            self->world().log().Write("Interstitial ad recorded an impression.");
        }
    };
    listener.clicked = [self] {
        if (self) {
            self->world().log().Write("Interstitial ad recorded a click.");
        }
    };
    // A failed show ends the ad's turn just as closing does, so onScreen is cleared and a
    // successor is loaded in the same way.
    listener.failedToShow = [self, ad](const std::string& message) {
        if (self) {
            self->world().log().Write("Interstitial ad failed to show with error: " + message);
            if (self->LeftScreen(self->interstitial, self->interstitialKind_, ad)) {
                self->requestintersitial();
            }
        }
    };
    listener.paid = [self](const engine::AdPaidValue& value) {
        if (self) {
            self->world().log().Write(PaidLine("Interstitial ad received a paid event.", value));
        }
    };
    ads->SetListener(ad, std::move(listener));
}

void admobads::showinterstialad() {
    engine::AdPlatform* ads = platform();
    const bool ready =
        ads != nullptr && interstitial != engine::kNoAd && ads->CanShow(interstitial);
    TraceAsk("interstitial", ready);
    if (!ready) {
        // Also replaces a held ad that cannot be shown, unless it is on screen. The ask is not
        // remembered: the ad that loads now waits for the next call.
        requestintersitial();
        return;
    }
    // Recorded before Show, so that a listener called during it already finds the ad marked as on
    // screen.
    interstitialKind_.onScreen = interstitial;
    ads->Show(interstitial);
}

// Rewarded -----------------------------------------------------------------------------------

void admobads::RequestAndLoadRewardedAd() {
    // The load on its way will do.
    if (rewardedKind_.loading) {
        return;
    }
    world().log().Write("Requesting Rewarded ad.");
    TraceFormat("ads_request", "rewarded");
    engine::AdPlatform* ads = platform();
    if (ads == nullptr) {
        return;
    }
    // Stays false without a platform, where no answer would ever clear it and later requests would
    // be turned away. Unlike the interstitial's request, this one leaves the held ad alone; Hold
    // releases it when the new one lands.
    rewardedKind_.loading = true;
    engine::Ref<admobads> self(this);
    ads->Load(engine::AdFormat::Rewarded, admobrewardedvideoid, engine::AdRequest{},
              [self](engine::AdId ad, const std::string& error) {
                  if (self) {
                      self->OnRewardedLoaded(ad, error);
                  }
              });
}

void admobads::OnRewardedLoaded(engine::AdId ad, const std::string& error) {
    rewardedKind_.loading = false;
    engine::AdPlatform* ads = platform();
    // There is no retry from here. Since loading is already false, the next request, for instance
    // from showAdmobVideo with no ad held, goes through.
    if (!error.empty() || ad == engine::kNoAd || ads == nullptr) {
        world().log().Write("Rewarded ad failed to load.");
        return;
    }
    world().log().Write("Rewarded ad loaded.");
    Hold(rewardbasedad, rewardedKind_, ad);
    engine::Ref<admobads> self(this);
    engine::AdListener listener;
    listener.opened = [self] {
        if (self) {
            self->world().log().Write("Rewarded ad opening.");
        }
    };
    listener.closed = [self, ad] {
        if (self) {
            self->OnRewardedClosed(ad);
        }
    };
    listener.impression = [self] {
        if (self) {
            self->world().log().Write("Rewarded ad recorded an impression.");
        }
    };
    listener.clicked = [self] {
        if (self) {
            self->world().log().Write("Rewarded ad recorded a click.");
        }
    };
    listener.failedToShow = [self, ad](const std::string& message) {
        if (self) {
            self->world().log().Write("Rewarded ad failed to show with error: " + message);
            if (self->LeftScreen(self->rewardbasedad, self->rewardedKind_, ad)) {
                self->RequestAndLoadRewardedAd();
            }
        }
    };
    listener.paid = [self](const engine::AdPaidValue& value) {
        if (self) {
            self->world().log().Write(PaidLine("Rewarded ad received a paid event.", value));
        }
    };
    // The reward is the message sent when the ad closes; the network's own reward does nothing.
    listener.earnedReward = [] {};
    ads->SetListener(ad, std::move(listener));
}

void admobads::OnRewardedClosed(engine::AdId ad) {
    world().log().Write("Rewarded ad closed.");
    // A rewarded ad that landed while this one showed is held already.
    if (LeftScreen(rewardbasedad, rewardedKind_, ad)) {
        RequestAndLoadRewardedAd();
    }
    // The receiver and function are read now, so whatever is set when the ad closes gets the
    // message, not what was set when it was shown. The next load was asked for above, so a missing
    // receiver does not hold it up.
    engine::GameObject* receiver = callBackObj.get();
    if (receiver == nullptr) {
        return;
    }
    if (world().trace().enabled()) {
        world().trace().Emit("ads_reward",
                             {{"target", receiver->name()}, {"function", callBackFunction}});
    }
    world().SendMessage(*receiver, callBackFunction, {}, engine::SendMode::RequireReceiver);
}

void admobads::showAdmobVideo() {
    engine::AdPlatform* ads = platform();
    const bool held = ads != nullptr && rewardbasedad != engine::kNoAd;
    // The held ad on screen already is not shown over itself.
    const bool showing = held && rewardbasedad == rewardedKind_.onScreen;
    TraceAsk("rewarded", held && !showing);
    if (!held) {
        RequestAndLoadRewardedAd();
        return;
    }
    if (showing) {
        return;
    }
    rewardedKind_.onScreen = rewardbasedad;
    ads->Show(rewardbasedad);
}

// Asks the platform as well, so an ad that is held but cannot be shown at the moment counts as not
// ready.
bool admobads::isRewardReady() const {
    engine::AdPlatform* ads = platform();
    return ads != nullptr && rewardbasedad != engine::kNoAd && ads->CanShow(rewardbasedad);
}

// Both full-screen kinds ---------------------------------------------------------------------

void admobads::Hold(engine::AdId& held, FullScreenKind& kind, engine::AdId ad) {
    engine::AdPlatform* ads = platform();
    if (held != engine::kNoAd && held != ad && held != kind.onScreen && ads != nullptr) {
        ads->Destroy(held);
    }
    held = ad;
}

// True when the ad that left is still the held one, so the caller must load a successor. False
// when a newer one took its place: with 8 held and 7 closing, 7 is destroyed here and no load is
// needed.
bool admobads::LeftScreen(engine::AdId held, FullScreenKind& kind, engine::AdId ad) {
    // Must be cleared before the caller asks for a new interstitial, since requestintersitial does
    // not destroy an ad still marked as on screen. A report about another ad leaves the mark
    // alone.
    if (kind.onScreen == ad) {
        kind.onScreen = engine::kNoAd;
    }
    if (ad == held) {
        return true;
    }
    if (engine::AdPlatform* ads = platform()) {
        ads->Destroy(ad);
    }
    return false;
}

// Banner -------------------------------------------------------------------------------------

void admobads::Update() {
    m_scene = world().sceneName();
    engine::AdPlatform* ads = platform();
    if (m_scene == kHomeScene) {
        removeadvalue = world().prefs().GetInt(kRemoveAdsKey, 0);
        // Until requestbanner has created a banner there is nothing to place, and the frame passes
        // without asking for one.
        if (bannerview != engine::kNoAd && ads != nullptr) {
            ads->SetPosition(bannerview, engine::AdPosition::BottomRight);
            ShowBanner();
        }
    } else if (m_scene == kEndlessScene) {
        removeadvalue = world().prefs().GetInt(kRemoveAdsKey, 0);
        // Read every frame, so a change to the preference counts from the next one; a value of 1
        // ends the update before the banner is moved or shown.
        if (removeadvalue == 1) {
            return;
        }
        if (bannerview != engine::kNoAd && ads != nullptr) {
            ads->SetPosition(bannerview, engine::AdPosition::TopLeft);
            ShowBanner();
        }
    }
}

void admobads::ShowBanner() {
    if (privacyvalue == 0) {
        return;
    }
    // A request already made means the banner only needs showing. Otherwise requestbanner creates
    // one and calls back here with bannerrequest set, so the two go round just once.
    if (bannerrequest) {
        if (engine::AdPlatform* ads = platform(); ads != nullptr && bannerview != engine::kNoAd) {
            ads->Show(bannerview);
        }
        return;
    }
    requestbanner();
}

void admobads::requestbanner() {
    removeadvalue = world().prefs().GetInt(kRemoveAdsKey, 0);
    engine::AdPlatform* ads = platform();
    TraceFormat("ads_request", "banner");
    if (ads == nullptr) {
        return;
    }
    // Releases the previous banner first, as its id is about to be overwritten and could not be
    // destroyed afterwards.
    DestroyBannerAd();
    // Bottom is only the starting place; in the two scenes Update knows, it moves the banner to a
    // corner.
    bannerview = ads->CreateBanner(bannerid, engine::kStandardBanner, engine::AdPosition::Bottom);
    engine::Ref<admobads> self(this);
    engine::AdListener listener;
    listener.loaded = [self] {
        if (self) {
            self->world().log().Write("Banner ad loaded.");
        }
    };
    listener.failedToLoad = [self](const std::string& message) {
        if (self) {
            self->world().log().Write("Banner ad failed to load with error: " + message);
        }
    };
    listener.opened = [self] {
        if (self) {
            self->world().log().Write("Banner ad opening.");
        }
    };
    listener.closed = [self] {
        if (self) {
            self->world().log().Write("Banner ad closed.");
        }
    };
    listener.paid = [self](const engine::AdPaidValue& value) {
        if (self) {
            self->world().log().Write(PaidLine("Banner ad received a paid event.", value));
        }
    };
    // Set before LoadBanner, so that the outcome of the load is heard however soon it comes.
    ads->SetListener(bannerview, std::move(listener));
    // Must be set before ShowBanner below; while it is empty ShowBanner would call this method
    // again, without end.
    bannerrequest = engine::AdRequest{};
    ads->LoadBanner(bannerview, *bannerrequest);
    ShowBanner();
}

void admobads::HideBanner() {
    if (engine::AdPlatform* ads = platform(); ads != nullptr && bannerview != engine::kNoAd) {
        // The banner and its id are kept, so ShowBanner can bring it back without a new request.
        ads->Hide(bannerview);
    }
}

void admobads::DestroyBannerAd() {
    if (engine::AdPlatform* ads = platform(); ads != nullptr && bannerview != engine::kNoAd) {
        ads->Destroy(bannerview);
    }
    // Cleared even without a platform, so the checks against kNoAd skip the banner from here on.
    bannerview = engine::kNoAd;
}

}  // namespace game
