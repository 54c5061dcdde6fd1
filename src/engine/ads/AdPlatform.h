#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class World;

enum class AdFormat { Banner, Interstitial, Rewarded };

// Integer ids stand for ads; kNoAd is none.
using AdId = uint32_t;
inline constexpr AdId kNoAd = 0;

// What a load asks for. The game's requests carry nothing: no keywords, no extra settings.
struct AdRequest {};

// Money an ad earned, as the network reports it.
struct AdPaidValue {
    std::string currencyCode;
    int64_t value = 0;  // in millionths of the currency
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in the UI canvas's units.
struct AdSize {
    float width = 320.0f;
    float height = 50.0f;
};
inline constexpr AdSize kStandardBanner{};

// What an ad tells its owner while it lives. Any of them may be left empty.
struct AdListener {
    std::function<void()> opened;      // a full-screen ad covers the game
    std::function<void()> closed;      // the player closed it
    std::function<void()> impression;  // it was seen
    std::function<void()> clicked;
    std::function<void()> earnedReward;                          // rewarded: watched long enough
    std::function<void(const std::string& error)> failedToShow;  // full-screen formats
    std::function<void(const AdPaidValue& value)> paid;
    std::function<void()> loaded;                                // banners
    std::function<void(const std::string& error)> failedToLoad;  // banners
};

// The ad of a finished interstitial or rewarded load, or kNoAd with the reason (an empty reason
// and kNoAd: the network answered with no ad and no error).
using AdLoadCallback = std::function<void(AdId ad, const std::string& error)>;

// An advertising network as the game sees it: banners, interstitials and rewarded ads, each
// loaded for an ad unit and then shown, hidden or destroyed through its id.
//
// Every callback and event is delivered by Tick, on the game thread, in a frame after the call
// that caused it, never inside that call: a handler may load or show again at once without
// going round in circles.
class AdPlatform {
  public:
    virtual ~AdPlatform() = default;

    // Starts the network; done is called once it is ready. Loads may be asked for before that.
    virtual void Start(std::function<void()> done) = 0;
    // An interstitial or a rewarded ad for the unit.
    virtual void Load(AdFormat format, std::string_view unitId, const AdRequest& request,
                      AdLoadCallback done) = 0;
    // A banner view for the unit; nothing shows until it has been loaded.
    virtual AdId CreateBanner(std::string_view unitId, AdSize size, AdPosition position) = 0;
    virtual void LoadBanner(AdId banner, const AdRequest& request) = 0;
    // Replaces the ad's listener.
    virtual void SetListener(AdId ad, AdListener listener) = 0;
    // Whether Show would put the ad on screen now (a full-screen ad shows once).
    virtual bool CanShow(AdId ad) const = 0;
    virtual void Show(AdId ad) = 0;
    virtual void Hide(AdId ad) = 0;
    virtual void SetPosition(AdId banner, AdPosition position) = 0;
    // The id is worthless afterwards; events still queued for it are dropped.
    virtual void Destroy(AdId ad) = 0;

    // Once a frame on the game thread: moves the network's work on and delivers the callbacks
    // and events that became due before this frame.
    virtual void Tick(World& world) = 0;
};

}  // namespace engine
