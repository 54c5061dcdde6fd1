/*
 * Drives the built-in ad network in a stepped test world and checks how loads are answered and how
 * a full-screen ad goes from shown to closed. The fixture builds a network with two units, hands
 * it to the world's ad system and keeps a plain reference to it. A load returns an answer that the
 * network's callback fills in a later frame, so a test must step the world before reading it. The
 * ad id in that answer then goes to the listener, to the show call and to the check whether it can
 * be shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/ads/AdCreative.h"
#include "engine/ads/AdSystem.h"
#include "engine/ads/BuiltInAdNetwork.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

// The built-in network on the game's own creatives, with two units of its own.
class AdNetworkTest : public ::testing::Test {
  public:
    AdNetworkTest() { engine::RegisterEngineTypes(t.types); }

    // Takes the settings by value and overwrites the units and creatives, so a test chooses only
    // latency, fill rate and reward time. The reference returned is good as long as the ad system
    // holds the network.
    engine::BuiltInAdNetwork& Network(engine::BuiltInAdSettings settings) {
        settings.units = {{"inter", engine::AdFormat::Interstitial},
                          {"reward", engine::AdFormat::Rewarded}};
        settings.interstitials = {"templates/ads/InterstitialMeadow.json",
                                  "templates/ads/InterstitialNight.json"};
        settings.rewarded = {"templates/ads/RewardedGift.json"};
        auto network = std::make_unique<engine::BuiltInAdNetwork>(t.world(), settings);
        // Taken before the move below, which leaves the pointer null.
        auto& ref = *network;
        engine::AdSystem::Install(t.world(), std::move(network));
        return ref;
    }

    // Frame -1 means that no answer has come yet, which an ad of kNoAd alone could not tell from a
    // failed load.
    struct Answer {
        int64_t frame = -1;
        engine::AdId ad = engine::kNoAd;
        std::string error;
    };
    // Asks for an ad; the answer is written where the returned pointer points.
    std::shared_ptr<Answer> Load(engine::BuiltInAdNetwork& network, engine::AdFormat format,
                                 const std::string& unit) {
        // The callback holds its own share of the answer, so it can still write there after the
        // test has dropped the returned pointer.
        auto answer = std::make_shared<Answer>();
        network.Load(format, unit, engine::AdRequest{},
                     [this, answer](engine::AdId ad, const std::string& error) {
                         *answer = {t.world().frame(), ad, error};
                     });
        return answer;
    }

    testing_support::TestWorld t;
};

struct LoadCase {
    const char* name;
    engine::AdFormat format;
    const char* unit;
    double fill;
    bool loads;
    const char* error;
    // Lets a failing case print its name instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const LoadCase& c) { return os << c.name; }
};

class AdLoadTest : public AdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoadTest, AnswersAfterTheLatencyInALaterFrameAndOnlyForItsOwnUnits) {
    const LoadCase& c = GetParam();
    engine::BuiltInAdSettings settings;
    settings.latencySeconds = 0.25;
    settings.fillRate = c.fill;
    auto& network = Network(settings);
    t.Step();
    const int64_t asked = t.world().frame();
    auto answer = Load(network, c.format, c.unit);
    EXPECT_EQ(answer->frame, -1) << "never inside the call";
    // 0.2 s is still short of the 0.25 s latency, and 0.1 s more passes it. At 60 frames a second
    // the latency is 15 frames, hence an answer later than asked + 14. Failed loads have to wait
    // just as long as filled ones.
    t.StepSeconds(0.2);
    EXPECT_EQ(answer->frame, -1) << "not before the latency";
    t.StepSeconds(0.1);
    ASSERT_NE(answer->frame, -1);
    EXPECT_GT(answer->frame, asked + 14);
    EXPECT_EQ(answer->ad != engine::kNoAd, c.loads);
    // A failed load leaves kNoAd in the answer, so this also checks that kNoAd can't be shown.
    EXPECT_EQ(network.CanShow(answer->ad), c.loads);
    EXPECT_EQ(answer->error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Units, AdLoadTest,
    ::testing::Values(
        LoadCase{"Interstitial", engine::AdFormat::Interstitial, "inter", 1.0, true, ""},
        LoadCase{"Rewarded", engine::AdFormat::Rewarded, "reward", 1.0, true, ""},
        LoadCase{"UnknownUnit", engine::AdFormat::Interstitial, "elsewhere", 1.0, false,
                 "The ad unit \"elsewhere\" is not known."},
        LoadCase{"UnitOfAnotherFormat", engine::AdFormat::Rewarded, "inter", 1.0, false,
                 "The ad unit \"inter\" is not a rewarded unit."},
        LoadCase{"NoUnitId", engine::AdFormat::Rewarded, "", 1.0, false,
                 "No ad unit id was given."},
        LoadCase{"NoFill", engine::AdFormat::Interstitial, "inter", 0.0, false, "No fill."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, APartialFillRateFillsAboutThatShareOfLoads) {
    engine::BuiltInAdSettings settings;
    settings.latencySeconds = 0.0;
    settings.fillRate = 0.5;
    auto& network = Network(settings);
    std::vector<std::shared_ptr<Answer>> answers;
    for (int i = 0; i < 200; ++i) {
        answers.push_back(Load(network, engine::AdFormat::Interstitial, "inter"));
    }
    t.Step(3);
    int filled = 0;
    for (const auto& a : answers) {
        filled += a->ad != engine::kNoAd ? 1 : 0;
    }
    // Half of 200 loads is 100. For independent draws the standard deviation is about 7, so the
    // bounds lie more than four deviations away and chance alone hardly ever breaks them.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(AdNetworkTest, AFullScreenAdShowsOnceOverEverythingAndItsEventsComeLater) {
    engine::BuiltInAdSettings settings;
    settings.latencySeconds = 0.0;
    auto& network = Network(settings);
    auto answer = Load(network, engine::AdFormat::Interstitial, "inter");
    t.Step(2);
    ASSERT_NE(answer->ad, engine::kNoAd);
    std::vector<std::string> heard;
    engine::AdListener listener;
    listener.opened = [&] { heard.push_back("opened"); };
    listener.impression = [&] { heard.push_back("impression"); };
    listener.paid = [&](const engine::AdPaidValue& v) {
        heard.push_back("paid " + v.currencyCode);
    };
    listener.closed = [&] { heard.push_back("closed"); };
    listener.failedToShow = [&](const std::string& e) { heard.push_back("failed " + e); };
    // The listener has to be in place before Show, as the events come with the steps that follow
    // it.
    network.SetListener(answer->ad, listener);
    network.Show(answer->ad);
    EXPECT_TRUE(heard.empty()) << "nothing inside Show";
    EXPECT_FALSE(network.CanShow(answer->ad));
    ASSERT_NE(network.showing(), nullptr);
    t.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    // The first showing is still open here: the second Show of the same ad only reports a failure,
    // and showing() goes on giving the creative to close.
    network.Show(answer->ad);
    t.Step();
    EXPECT_EQ(heard.back(), "failed The ad was shown already.");
    network.showing()->Close();
    t.Step(2);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_EQ(network.showing(), nullptr);
    t.Step();
    EXPECT_EQ(t.world().FindObjectOfType<engine::AdCreative>(true), nullptr) << "removed";
}

TEST_F(AdNetworkTest, TheRewardedCountdownHidesTheCloseButtonUntilItRunsOut) {
    engine::BuiltInAdSettings settings;
    settings.latencySeconds = 0.0;
    settings.rewardSeconds = 2.0;
    auto& network = Network(settings);
    auto answer = Load(network, engine::AdFormat::Rewarded, "reward");
    t.Step(2);
    int rewards = 0;
    engine::AdListener listener;
    listener.earnedReward = [&] { ++rewards; };
    network.SetListener(answer->ad, listener);
    // The time scale is already 0 when Show returns, with no step in between.
    network.Show(answer->ad);
    // The game's time is held; the countdown runs on the clock that ignores the time scale.
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 0.0f);
    // 60 frames are 1 s of the 2 s countdown, so the Close below comes too early and must be
    // ignored.
    t.Step(60);
    engine::AdCreative* creative = network.showing();
    ASSERT_NE(creative, nullptr);
    EXPECT_FALSE(creative->closeButton->activeSelf());
    EXPECT_TRUE(creative->countdownLabel->activeSelf());
    creative->Close();
    t.Step(2);
    EXPECT_NE(network.showing(), nullptr) << "no close while counting";
    EXPECT_EQ(rewards, 0);
    // With the 60 and 2 frames before, this makes 124, just past the 120 frames of the countdown.
    // The reward comes when it runs out, before the ad is closed.
    t.Step(62);
    EXPECT_TRUE(creative->closeButton->activeSelf());
    EXPECT_FALSE(creative->countdownLabel->activeSelf());
    EXPECT_EQ(rewards, 1);
    creative->Close();
    t.Step(2);
    EXPECT_EQ(network.showing(), nullptr);
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 1.0f);
}

}  // namespace
