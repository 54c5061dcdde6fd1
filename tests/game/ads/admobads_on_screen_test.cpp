// A full-screen ad on screen stays there until the player closes it, whatever loads land or
// callers ask for meanwhile; and a kind never has more than one load on its way.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "game/ads/ads_fixture.h"

namespace {

using ads_testing::AdsTest;
using ads_testing::GiftReceiver;

constexpr int kFramesASecond = 60;

enum class Kind { Interstitial, Rewarded };
// What happens while the ad shows.
enum class Meanwhile {
    AskAgain,  // a caller asks for an ad of the same kind
    Reload,    // the controller loads the next one, which lands before the close
};

struct OnScreenCase {
    const char* name;
    Kind kind;
    Meanwhile meanwhile;
    friend std::ostream& operator<<(std::ostream& os, const OnScreenCase& c) {
        return os << c.name;
    }
};

class AdOnScreenTest : public AdsTest, public ::testing::WithParamInterface<OnScreenCase> {
  public:
    void Ask(game::admobads& ads, Kind kind) {
        if (kind == Kind::Interstitial) {
            ads.showinterstialad();
        } else {
            ads.showAdmobVideo();
        }
    }
};

TEST_P(AdOnScreenTest, StaysUntilClosedAndTheNextShowFindsAnAd) {
    const OnScreenCase& c = GetParam();
    const bool rewarded = c.kind == Kind::Rewarded;
    const std::string closed = rewarded ? "Rewarded ad closed." : "Interstitial ad closed.";
    game::admobads& ads = Controller();
    GiftReceiver& receiver = Receiver(ads);
    t.StepSeconds(0.3);
    Ask(ads, c.kind);
    engine::AdCreative* shown = Network().showing();
    ASSERT_NE(shown, nullptr);

    if (c.meanwhile == Meanwhile::AskAgain) {
        Ask(ads, c.kind);
    } else if (rewarded) {
        ads.RequestAndLoadRewardedAd();
    } else {
        ads.requestintersitial();
    }
    t.Step(kFramesASecond);  // longer than a load takes
    EXPECT_EQ(Network().showing(), shown) << "the ad on screen is neither destroyed nor replaced";
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 0.0f) << "the game still waits behind it";

    if (rewarded) {
        t.Step(static_cast<int>(settings.rewardSeconds * kFramesASecond) + 10);
    }
    PressClose();
    t.Step(3);
    EXPECT_EQ(Network().showing(), nullptr);
    EXPECT_EQ(LogCount(closed), 1u);
    EXPECT_EQ(receiver.gifts, rewarded ? 1 : 0) << "a rewarded ad shown and closed pays once";
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 1.0f);

    t.StepSeconds(0.3);
    Ask(ads, c.kind);
    EXPECT_NE(Network().showing(), nullptr) << "the next ad was held for this show";
    EXPECT_EQ(AdEvents("show").size(), 2u);
    EXPECT_EQ(receiver.gifts, rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdOnScreenTest,
    ::testing::Values(OnScreenCase{"InterstitialAskedAgain", Kind::Interstitial,
                                   Meanwhile::AskAgain},
                      OnScreenCase{"InterstitialReloaded", Kind::Interstitial, Meanwhile::Reload},
                      OnScreenCase{"RewardedAskedAgain", Kind::Rewarded, Meanwhile::AskAgain},
                      OnScreenCase{"RewardedReloaded", Kind::Rewarded, Meanwhile::Reload}),
    [](const auto& info) { return std::string(info.param.name); });

// The gift pressed with nothing loaded asks for a rewarded ad; pressed again once the first one
// has loaded, it shows that one. The ad stays on screen and pays when the player closes it.
TEST_F(AdsTest, AGiftPressedBeforeAndAfterTheFirstLoadPaysOnceTheAdIsClosed) {
    settings.latencySeconds = 1.0;
    game::admobads& ads = Controller();
    GiftReceiver& receiver = Receiver(ads);
    t.Step(20);
    ads.showAdmobVideo();
    EXPECT_EQ(Network().showing(), nullptr);
    ASSERT_TRUE(StepUntilLogged("Rewarded ad loaded.", 2 * kFramesASecond));
    ads.showAdmobVideo();
    engine::AdCreative* shown = Network().showing();
    ASSERT_NE(shown, nullptr);
    t.Step(static_cast<int>(settings.rewardSeconds * kFramesASecond) + 10);
    EXPECT_EQ(Network().showing(), shown);
    PressClose();
    t.Step(3);
    EXPECT_EQ(LogCount("Rewarded ad closed."), 1u);
    EXPECT_EQ(receiver.gifts, 1);
}

// With no fill, asks of both kinds at every pause add no second chain of retries: each kind has
// at most one load on its way at any time, and the interstitial's retries go on at the pace of
// one chain.
TEST_F(AdsTest, WithNoFillEachKindHasAtMostOneLoadOnItsWay) {
    settings.fillRate = 0.0;
    settings.latencySeconds = 0.5;
    game::admobads& ads = Controller();
    std::map<std::string, int> onTheirWay;
    std::map<std::string, int> most;
    std::map<std::string, int> loads;
    t.trace.SetListener([&](const nlohmann::json& e) {
        if (e["ev"] != "ad") {
            return;
        }
        const std::string detail = e.value("detail", "");
        const std::string format = detail.substr(0, detail.find(' '));
        if (e["event"] == "load") {
            ++loads[format];
            most[format] = std::max(most[format], ++onTheirWay[format]);
        } else if (e["event"] == "load_failed") {
            --onTheirWay[format];
        }
    });
    for (int pause = 0; pause < 10; ++pause) {
        t.StepSeconds(1.0);
        ads.showinterstialad();
        ads.showAdmobVideo();
    }
    t.StepSeconds(0.05);
    EXPECT_EQ(most["interstitial"], 1);
    EXPECT_EQ(most["rewarded"], 1);
    // One chain: a load every 0.5 s over about 10 s.
    EXPECT_LE(loads["interstitial"], 22);
    EXPECT_GE(loads["interstitial"], 18);
    EXPECT_EQ(Network().showing(), nullptr);
}

}  // namespace
