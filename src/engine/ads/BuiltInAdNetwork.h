#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdPlatform.h"
#include "engine/ads/BuiltInAdSettings.h"
#include "engine/core/Object.h"

namespace engine {

class AdCreative;
class GameObject;

// The ad network the game ships with: it works offline and serves the game's own promotional
// creatives, authored as templates. It knows the ad units of its settings (a load for any other
// unit, or for a unit of another format, fails with an error), answers a load after the latency
// of its settings in unscaled game time, fills the share of loads its fill rate says, and can be
// told to fail every show.
//
// A full-screen ad covers the game in a canvas above everything and holds game time while it is
// on screen (a phone's game is paused behind an ad); the player closes it with its close button,
// which a rewarded ad shows only after its countdown. Creatives survive scene loads.
// Trace events: "ad" with "event" load, loaded, load_failed, show, show_failed, close, click,
// reward.
class BuiltInAdNetwork : public AdPlatform {
  public:
    BuiltInAdNetwork(World& world, BuiltInAdSettings settings);
    ~BuiltInAdNetwork() override;

    void Start(std::function<void()> done) override;
    void Load(AdFormat format, std::string_view unitId, const AdRequest& request,
              AdLoadCallback done) override;
    AdId CreateBanner(std::string_view unitId, AdSize size, AdPosition position) override;
    void LoadBanner(AdId banner, const AdRequest& request) override;
    void SetListener(AdId ad, AdListener listener) override;
    bool CanShow(AdId ad) const override;
    void Show(AdId ad) override;
    void Hide(AdId ad) override;
    void SetPosition(AdId banner, AdPosition position) override;
    void Destroy(AdId ad) override;
    void Tick(World& world) override;

    // What the phone's back button does: closes the full-screen ad on screen, countdown or not.
    void CloseShowing();
    // The creative of the full-screen ad on screen, or null.
    AdCreative* showing() const;
    const BuiltInAdSettings& settings() const { return settings_; }
    // Loads asked for so far (every format).
    int loadCount() const { return loads_; }

  private:
    enum class State { Loading, Ready, Showing, Used };
    struct Ad {
        AdId id = kNoAd;
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        State state = State::Loading;
        AdListener listener;
        std::string creative;  // template path
        Ref<GameObject> view;
        AdPosition position = AdPosition::Bottom;
        AdSize size;
        bool visible = true;  // banners: not hidden
        bool rewarded = false;
    };
    struct PendingLoad {
        AdId ad = kNoAd;  // banners: the banner; otherwise the ad it becomes when filled
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        double due = 0.0;
        AdLoadCallback done;
    };
    struct Call {
        int64_t frame = 0;  // queued in this frame; delivered in a later one
        std::function<void()> call;
    };

    Ad* Find(AdId id);
    const Ad* Find(AdId id) const;
    // Why a load for the unit cannot be served, or empty.
    std::string RefusalFor(AdFormat format, const std::string& unit) const;
    bool Fills();
    std::string NextCreative(AdFormat format);
    void Finish(const PendingLoad& load);
    void Queue(std::function<void()> call);
    // Queues a listener's event for the ad, looked up again when it is delivered.
    template <class Member, class... Args>
    void QueueEvent(AdId id, Member member, Args... args);
    void PutOnScreen(Ad& ad);
    void TakeOffScreen(Ad& ad);
    void PlaceBanner(Ad& ad);
    void Watch(Ad& ad);
    void Emit(const char* event, const Ad* ad, const std::string& extra = {});

    World& world_;
    BuiltInAdSettings settings_;
    std::vector<Ad> ads_;
    std::vector<PendingLoad> pending_;
    std::vector<Call> calls_;
    std::vector<Call> delivering_;
    AdId nextId_ = 1;
    AdId onScreen_ = kNoAd;  // the full-screen ad showing
    float heldTimeScale_ = 1.0f;
    std::mt19937 fillDraws_;
    size_t nextInterstitial_ = 0;
    size_t nextRewarded_ = 0;
    size_t nextBanner_ = 0;
    int loads_ = 0;
};

}  // namespace engine
