/*
 * Plays an ad network offline: a load waits out a latency, is judged by the settings and becomes
 * an ad whose creative is built from a template. Loads wait in pending_ until Tick finishes them;
 * results and events wait in calls_ for a later Tick, so no handler runs inside the call that
 * caused it. Tick also polls the creatives for clicks, rewards and closing. A full-screen ad goes
 * from Ready to Showing to Used, and onScreen_ admits one at a time. Ads are stored by value in
 * ads_, so pointers to them last only until it grows or shrinks.
 */
#include "engine/ads/BuiltInAdNetwork.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ads/AdCreative.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/render/UIRect.h"

namespace engine {

namespace {

// These names go into trace events and error texts, and are spelled as the settings file spells
// its formats.
const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "";
}

// The anchor (and pivot) of a banner at a position, in fractions of the canvas.
Vec2 AnchorOf(AdPosition position) {
    // The y fraction is 1 at the top and 0 at the bottom. TopRight gives {1, 1}: used as both
    // anchor and pivot, it puts the banner's top right corner on the canvas's.
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

constexpr const char* kNoFill = "No fill.";

}  // namespace

// The seed is read from the member settings_, since the parameter has been moved from; this needs
// settings_ to stay declared before fillDraws_. The world is held by reference and must outlive
// the network.
BuiltInAdNetwork::BuiltInAdNetwork(World& world, BuiltInAdSettings settings)
    : world_(world), settings_(std::move(settings)), fillDraws_(settings_.seed) {}

BuiltInAdNetwork::~BuiltInAdNetwork() = default;

// Loads ----------------------------------------------------------------------------------------

void BuiltInAdNetwork::Start(std::function<void()> done) {
    // Queued even though nothing has to be prepared, so done runs in a later frame. An empty done
    // is allowed; calling an empty std::function would throw.
    Queue([done = std::move(done)] {
        if (done) {
            done();
        }
    });
}

void BuiltInAdNetwork::Load(AdFormat format, std::string_view unitId, const AdRequest&,
                            AdLoadCallback done) {
    // Nothing is checked here: a bad unit is refused in Finish, so errors arrive after the same
    // latency as ads do.
    PendingLoad load;
    // Ads made by this path are full-screen ones, so a Banner format is treated as Interstitial; a
    // banner unit then fails the format check in RefusalFor.
    load.format = format == AdFormat::Banner ? AdFormat::Interstitial : format;
    load.unit = std::string(unitId);
    // Unscaled time, because Show sets the time scale to 0 and loads must still come due behind an
    // ad.
    load.due = world_.time().unscaledTime() + settings_.latencySeconds;
    load.done = std::move(done);
    ++loads_;
    // Traced before the move below, which empties load.unit.
    Emit("load", nullptr, FormatName(load.format) + std::string(" ") + load.unit);
    pending_.push_back(std::move(load));
}

// The banner joins ads_ before anything is loaded, so its id already works for SetListener, Hide
// and SetPosition. It has no view until a load succeeds.
AdId BuiltInAdNetwork::CreateBanner(std::string_view unitId, AdSize size, AdPosition position) {
    Ad banner;
    banner.id = nextId_++;
    banner.format = AdFormat::Banner;
    banner.unit = std::string(unitId);
    banner.size = size;
    banner.position = position;
    banner.state = State::Loading;
    ads_.push_back(std::move(banner));
    return ads_.back().id;
}

// An unknown id or a full-screen ad is ignored without an event. The load carries the banner's id,
// not a pointer, because the banner may be destroyed or moved in ads_ during the latency.
void BuiltInAdNetwork::LoadBanner(AdId banner, const AdRequest&) {
    const Ad* ad = Find(banner);
    if (ad == nullptr || ad->format != AdFormat::Banner) {
        return;
    }
    PendingLoad load;
    load.ad = banner;
    load.format = AdFormat::Banner;
    load.unit = ad->unit;
    load.due = world_.time().unscaledTime() + settings_.latencySeconds;
    ++loads_;
    Emit("load", ad);
    pending_.push_back(std::move(load));
}

// The first reason that applies is returned: empty id, unknown unit, wrong format, then no
// creatives. The last check is what lets NextCreative divide by the list's size.
std::string BuiltInAdNetwork::RefusalFor(AdFormat format, const std::string& unit) const {
    if (unit.empty()) {
        return "No ad unit id was given.";
    }
    const AdUnit* known = nullptr;
    // The search runs to the end, so of two units with the same id the later one counts.
    for (const AdUnit& u : settings_.units) {
        if (u.id == unit) {
            known = &u;
        }
    }
    if (known == nullptr) {
        return "The ad unit \"" + unit + "\" is not known.";
    }
    if (known->format != format) {
        return "The ad unit \"" + unit + "\" is not a " + FormatName(format) + " unit.";
    }
    const auto& creatives = format == AdFormat::Banner         ? settings_.banners
                            : format == AdFormat::Interstitial ? settings_.interstitials
                                                               : settings_.rewarded;
    if (creatives.empty()) {
        return std::string("There is no ") + FormatName(format) + " creative.";
    }
    return {};
}

// Rates at or beyond the ends are answered without a draw and leave the random sequence where it
// was. In between, a draw from 0 up to but not including 1 decides: at a rate of 0.25 a draw of
// 0.1 fills and 0.25 does not.
bool BuiltInAdNetwork::Fills() {
    if (settings_.fillRate >= 1.0) {
        return true;
    }
    if (settings_.fillRate <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(fillDraws_) < settings_.fillRate;
}

// Goes round the format's list with a counter of its own: with 3 creatives, counters 0, 1, 2, 3
// pick entries 0, 1, 2, 0. The list must not be empty, or the remainder would divide by zero;
// callers check RefusalFor first.
std::string BuiltInAdNetwork::NextCreative(AdFormat format) {
    auto pick = [](const std::vector<std::string>& list, size_t& next) {
        const std::string& path = list[next % list.size()];
        ++next;
        return path;
    };
    switch (format) {
        case AdFormat::Banner:
            return pick(settings_.banners, nextBanner_);
        case AdFormat::Interstitial:
            return pick(settings_.interstitials, nextInterstitial_);
        case AdFormat::Rewarded:
            return pick(settings_.rewarded, nextRewarded_);
    }
    return {};
}

// Settles a load that has come due. A banner load changes an ad that already exists and reports
// through its listener; other loads create the ad only when filled and report through the load's
// own callback.
void BuiltInAdNetwork::Finish(const PendingLoad& load) {
    std::string error = RefusalFor(load.format, load.unit);
    // A refused load skips Fills, so it uses up no random draw and later results do not shift.
    if (error.empty() && !Fills()) {
        error = kNoFill;
    }
    if (load.format == AdFormat::Banner) {
        Ad* banner = Find(load.ad);
        // The banner was destroyed while its load waited, so there is nobody to tell.
        if (banner == nullptr) {
            return;
        }
        if (!error.empty()) {
            Emit("load_failed", banner, error);
            QueueEvent(banner->id, &AdListener::failedToLoad, error);
            return;
        }
        banner->creative = NextCreative(AdFormat::Banner);
        banner->state = State::Ready;
        Emit("loaded", banner);
        PutOnScreen(*banner);
        QueueEvent(load.ad, &AdListener::loaded);
        QueueEvent(load.ad, &AdListener::paid,
                   AdPaidValue{settings_.currencyCode, settings_.paidValue});
        return;
    }
    // The id stays kNoAd unless the load is filled, so a failed load takes no id and adds nothing
    // to ads_.
    AdId id = kNoAd;
    if (error.empty()) {
        Ad ad;
        ad.id = nextId_++;
        ad.format = load.format;
        ad.unit = load.unit;
        ad.state = State::Ready;
        ad.creative = NextCreative(load.format);
        ads_.push_back(std::move(ad));
        id = ads_.back().id;
        Emit("loaded", &ads_.back());
    } else {
        Emit("load_failed", nullptr,
             FormatName(load.format) + std::string(" ") + load.unit + ": " + error);
    }
    // The callback, id and error are captured by value: the load belongs to a local list in Tick
    // and is gone when this runs.
    Queue([done = load.done, id, error] {
        if (done) {
            done(id, error);
        }
    });
}

// Showing --------------------------------------------------------------------------------------

void BuiltInAdNetwork::SetListener(AdId id, AdListener listener) {
    if (Ad* ad = Find(id)) {
        ad->listener = std::move(listener);
    }
}

bool BuiltInAdNetwork::CanShow(AdId id) const {
    const Ad* ad = Find(id);
    return ad != nullptr && ad->format != AdFormat::Banner && ad->state == State::Ready;
}

void BuiltInAdNetwork::Show(AdId id) {
    Ad* ad = Find(id);
    if (ad == nullptr) {
        return;
    }
    if (ad->format == AdFormat::Banner) {
        // Remembered even without a view, so Show before the load has finished decides how the
        // banner first appears.
        ad->visible = true;
        if (ad->view) {
            ad->view->SetActive(true);
        }
        return;
    }
    std::string error;
    // The checks run from the ad's own state to the network's. Only an ad that passes all of them
    // has its creative built.
    if (ad->state != State::Ready) {
        error = ad->state == State::Loading ? "The ad is not ready." : "The ad was shown already.";
    } else if (onScreen_ != kNoAd) {
        error = "Another ad is on screen.";
    } else if (settings_.failToShow) {
        error = "The ad could not be shown.";
    }
    if (error.empty()) {
        PutOnScreen(*ad);
        // PutOnScreen returns nothing; a view that is still null is its sign of failure.
        if (!ad->view) {
            error = "The ad's creative could not be shown.";
        }
    }
    if (!error.empty()) {
        // A failed show spends a Ready ad too, so CanShow is false afterwards and another load is
        // needed. An ad that is Showing keeps its state, so a second Show does not disturb it.
        if (ad->state == State::Ready) {
            ad->state = State::Used;
        }
        Emit("show_failed", ad, error);
        QueueEvent(id, &AdListener::failedToShow, error);
        return;
    }
    ad->state = State::Showing;
    onScreen_ = id;
    // The scale is saved before it is zeroed, and TakeOffScreen puts it back: a game running at
    // 0.5 returns to 0.5. A second full-screen ad could overwrite the saved value with 0, which
    // the onScreen_ check above prevents.
    heldTimeScale_ = world_.time().timeScale();
    world_.time().SetTimeScale(0.0f);
    QueueEvent(id, &AdListener::opened);
    QueueEvent(id, &AdListener::impression);
    QueueEvent(id, &AdListener::paid, AdPaidValue{settings_.currencyCode, settings_.paidValue});
}

// Builds the view from the ad's template, for banners and full-screen ads alike. On failure it
// writes to the log and leaves ad.view as it was.
void BuiltInAdNetwork::PutOnScreen(Ad& ad) {
    std::string error;
    auto creative = world_.assets().TryLoad<Template>(ad.creative, error);
    if (!creative || !creative->root) {
        world_.log().Write("Ad creative " + ad.creative + ": " + error);
        return;
    }
    GameObject& view = world_.Instantiate(*creative->root);
    // The view must outlast the scene it was created in; if it vanished, Watch would count the ad
    // as closed.
    world_.DontDestroyOnLoad(view);
    ad.view = &view;
    if (auto* face = view.GetComponentInChildren<AdCreative>(true)) {
        // Rewarded ads take their countdown from the settings, others keep the template's.
        // AdCreative::Start copies the value, so it has to be set before Start runs.
        if (ad.format == AdFormat::Rewarded) {
            face->countdown = static_cast<float>(settings_.rewardSeconds);
        }
    }
    if (ad.format == AdFormat::Banner) {
        PlaceBanner(ad);
        // A Hide during loading has only cleared visible; it takes effect here.
        view.SetActive(ad.visible);
    } else {
        Emit("show", &ad);
    }
}

// The one place where a view is destroyed and game time released, so closing and Destroy both go
// through it. The ad itself stays in ads_, which lets callers still read its id.
void BuiltInAdNetwork::TakeOffScreen(Ad& ad) {
    if (ad.view) {
        world_.Destroy(*ad.view);
    }
    ad.view = nullptr;
    // Only the ad that holds the screen may restore the time scale; removing a banner or an
    // unshown ad must leave it alone.
    if (onScreen_ == ad.id) {
        onScreen_ = kNoAd;
        world_.time().SetTimeScale(heldTimeScale_);
    }
    if (ad.format != AdFormat::Banner) {
        ad.state = State::Used;
    }
}

// Does nothing without a view, so SetPosition may be called before the load: PutOnScreen calls
// this again with the stored position.
void BuiltInAdNetwork::PlaceBanner(Ad& ad) {
    auto* face = ad.view ? ad.view->GetComponentInChildren<AdCreative>(true) : nullptr;
    UIRect* rect = face ? face->gameObject().GetComponent<UIRect>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    rect->anchor = AnchorOf(ad.position);
    rect->pivot = rect->anchor;
    rect->size = {ad.size.width, ad.size.height};
    // With the offset at zero, the shared anchor and pivot alone decide the place.
    face->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void BuiltInAdNetwork::Hide(AdId id) {
    Ad* ad = Find(id);
    if (ad == nullptr || ad->format != AdFormat::Banner) {
        return;
    }
    ad->visible = false;
    if (ad->view) {
        ad->view->SetActive(false);
    }
}

void BuiltInAdNetwork::SetPosition(AdId id, AdPosition position) {
    Ad* ad = Find(id);
    if (ad == nullptr || ad->format != AdFormat::Banner) {
        return;
    }
    ad->position = position;
    PlaceBanner(*ad);
}

void BuiltInAdNetwork::Destroy(AdId id) {
    // TakeOffScreen comes before the erase because it needs the ad to release the screen and the
    // time scale. Events already queued find no ad with this id and are dropped.
    for (size_t i = 0; i < ads_.size(); ++i) {
        if (ads_[i].id == id) {
            TakeOffScreen(ads_[i]);
            ads_.erase(ads_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Does not look at the countdown: a rewarded ad closed before its reward was noted gives closed
// without earnedReward.
void BuiltInAdNetwork::CloseShowing() {
    if (Ad* ad = Find(onScreen_)) {
        Emit("close", ad);
        TakeOffScreen(*ad);
        QueueEvent(ad->id, &AdListener::closed);
    }
}

AdCreative* BuiltInAdNetwork::showing() const {
    // With nothing on screen this looks for kNoAd, which is 0; ids start at 1, so the result is
    // null.
    const Ad* ad = Find(onScreen_);
    return ad != nullptr && ad->view ? ad->view->GetComponentInChildren<AdCreative>(true) : nullptr;
}

// What the player does with an ad on screen ---------------------------------------------------

void BuiltInAdNetwork::Watch(Ad& ad) {
    if (!ad.view) {
        // Something else removed the creative: the ad is over.
        TakeOffScreen(ad);
        QueueEvent(ad.id, &AdListener::closed);
        return;
    }
    AdCreative* face = ad.view->GetComponentInChildren<AdCreative>(true);
    if (face == nullptr) {
        return;
    }
    // TakeClicks empties the counter, so 3 clicks since the last frame become 3 events and are not
    // counted again.
    for (int clicks = face->TakeClicks(); clicks > 0; --clicks) {
        Emit("click", &ad);
        QueueEvent(ad.id, &AdListener::clicked);
    }
    if (ad.state != State::Showing) {
        return;
    }
    // The reward waits until the close button is really active, and rewarded limits it to once per
    // ad. It is tested before the close request so that, when both fall in one frame, earnedReward
    // is delivered before closed.
    if (ad.format == AdFormat::Rewarded && !ad.rewarded && face->countdownOver() &&
        face->closeButton && face->closeButton->activeSelf()) {
        ad.rewarded = true;
        Emit("reward", &ad);
        QueueEvent(ad.id, &AdListener::earnedReward);
    }
    if (face->closeRequested()) {
        Emit("close", &ad);
        TakeOffScreen(ad);
        QueueEvent(ad.id, &AdListener::closed);
    }
}

void BuiltInAdNetwork::Tick(World& world) {
    // What was queued before this frame is delivered at its end; what this frame brings waits.
    delivering_.clear();
    // Older calls move to delivering_ and the rest close up in order. With calls from frames 4 and
    // 5 in frame 5, the first is taken, the second moves to slot 0 and kept ends at 1.
    size_t kept = 0;
    for (Call& call : calls_) {
        if (call.frame < world.frame()) {
            delivering_.push_back(std::move(call));
        } else {
            // Skips moving an element onto itself, which could lose its contents.
            if (&calls_[kept] != &call) {
                calls_[kept] = std::move(call);
            }
            ++kept;
        }
    }
    calls_.resize(kept);

    // Neither Watch nor the banner branch runs handlers or resizes ads_, so the loop's references
    // hold.
    for (Ad& ad : ads_) {
        if (ad.id == onScreen_) {
            Watch(ad);
        } else if (ad.format == AdFormat::Banner && ad.view) {
            if (auto* face = ad.view->GetComponentInChildren<AdCreative>(true)) {
                for (int clicks = face->TakeClicks(); clicks > 0; --clicks) {
                    Emit("click", &ad);
                    QueueEvent(ad.id, &AdListener::clicked);
                }
            }
        }
    }

    const double now = world.time().unscaledTime();
    std::vector<PendingLoad> due;
    size_t waiting = 0;
    for (PendingLoad& load : pending_) {
        // The small margin lets a load through whose due time is missed only by rounding.
        if (load.due <= now + 1e-9) {
            due.push_back(std::move(load));
        } else {
            if (&pending_[waiting] != &load) {
                pending_[waiting] = std::move(load);
            }
            ++waiting;
        }
    }
    pending_.resize(waiting);
    // Runs after the walk over ads_, because Finish may append to it. A load without latency
    // finished here in frame 11 queues its callback in frame 11, and it runs in frame 12.
    for (const PendingLoad& load : due) {
        Finish(load);
    }

    // Handlers may load, show or destroy ads: what they queue goes into calls_, so the list being
    // walked does not change.
    for (Call& call : delivering_) {
        call.call();
    }
    delivering_.clear();
}

// Plumbing ---------------------------------------------------------------------------------------

void BuiltInAdNetwork::Queue(std::function<void()> call) {
    // The frame stamp is what holds a call back: Tick delivers it only once the world's frame is
    // greater.
    calls_.push_back(Call{world_.frame(), std::move(call)});
}

template <class Member, class... Args>
void BuiltInAdNetwork::QueueEvent(AdId id, Member member, Args... args) {
    // Holds the id, since a pointer into ads_ could be stale by then. The listener is read at
    // delivery, so one set after the event was queued still receives it.
    Queue([this, id, member, args...] {
        const Ad* ad = Find(id);
        if (ad == nullptr) {
            return;
        }
        // A copy: the handler may destroy the ad and its listener.
        auto handler = ad->listener.*member;
        if (handler) {
            handler(args...);
        }
    });
}

// The pointer is good until ads_ grows or shrinks; callers use it at once and do not store it.
BuiltInAdNetwork::Ad* BuiltInAdNetwork::Find(AdId id) {
    for (Ad& ad : ads_) {
        if (ad.id == id) {
            return &ad;
        }
    }
    return nullptr;
}

const BuiltInAdNetwork::Ad* BuiltInAdNetwork::Find(AdId id) const {
    for (const Ad& ad : ads_) {
        if (ad.id == id) {
            return &ad;
        }
    }
    return nullptr;
}

void BuiltInAdNetwork::Emit(const char* event, const Ad* ad, const std::string& extra) {
    // Leaves before any JSON is built, so a disabled trace costs little.
    if (!world_.trace().enabled()) {
        return;
    }
    nlohmann::json fields{{"event", event}};
    if (ad != nullptr) {
        fields["format"] = FormatName(ad->format);
        fields["unit"] = ad->unit;
        // The creative is chosen when a load is filled, so a first load event has none to report.
        if (!ad->creative.empty()) {
            fields["creative"] = ad->creative;
        }
    }
    if (!extra.empty()) {
        fields["detail"] = extra;
    }
    world_.trace().Emit("ad", std::move(fields));
}

}  // namespace engine
