/*
 * Follows the ads controller through whole flows with a simulated ad network: loading, showing,
 * closing and reloading interstitials and rewarded ads, and placing the banner by scene. Tests set
 * the network's settings or the stored preferences first, then create the controller, step frames
 * and check the log, the network's load count and the time scale. Results arrive on later frames,
 * so steps come between an action and its check. The gift to the player is counted by a
 * GiftReceiver.
 */
#include <map>
#include <ostream>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/render/UIRect.h"
#include "game/ads/ads_fixture.h"
#include "game/content/PrefKeys.h"

namespace {

using ads_testing::AdsTest;
using ads_testing::GiftReceiver;

// Interstitial ------------------------------------------------------------------------------------

TEST_F(AdsTest, AnInterstitialThatKeepsFailingIsRequestedAgainAfterEachFailureInALaterFrame) {
    // With no fill and no delay, every request fails as soon as it can be answered, which is the
    // hardest case for a controller that retries on failure.
    settings.fillRate = 0.0;
    settings.latencySeconds = 0.0;
    game::admobads& ads = Controller();
    std::map<int64_t, int> failuresByFrame;
    // Failures are counted per frame as they are logged, since the log's total can't tell whether
    // two fell in the same frame.
    t.log.AddListener([&](std::string_view line) {
        if (line == "Interstitial ad failed to load with error: No fill.") {
            ++failuresByFrame[t.world().frame()];
        }
    });
    t.Step(41);
    const size_t failures = LogCount("Interstitial ad failed to load with error: No fill.");
    EXPECT_GE(failures, 15u) << "requested again at once, answered a frame later";
    for (const auto& [frame, count] : failuresByFrame) {
        // A count of two would mean that the retry was answered inside the handler of the failure
        // before it, which could nest without end.
        EXPECT_EQ(count, 1) << "frame " << frame << ": one failure, never one inside another";
    }
    // Every failure asked for a new one: the start's request plus one per failure.
    EXPECT_EQ(static_cast<size_t>(Network().loadCount()), failures + 1 + 1 /*the rewarded ad*/);
    // The retry belongs to the interstitial only. With 20 interstitial failures the network would
    // see 20 + 1 + 1 = 22 loads, one of them for the rewarded ad.
    EXPECT_EQ(LogCount("Rewarded ad failed to load."), 1u) << "the rewarded ad is not retried";
    ads.showinterstialad();
    EXPECT_EQ(Network().showing(), nullptr);
}

TEST_F(AdsTest, AShownInterstitialCoversTheGameUntilItIsClosedAndTheNextOneLoads) {
    // An amount set here must turn up unchanged in the logged paid event below.
    settings.paidValue = 1500;
    game::admobads& ads = Controller();
    t.StepSeconds(0.3);
    ASSERT_TRUE(t.log.Contains("Interstitial ad loaded."));
    ads.showinterstialad();
    ASSERT_NE(Network().showing(), nullptr);
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 0.0f) << "the game waits behind the ad";
    // Frames still run while the time scale is 0, so the ad's events reach the log although game
    // time stands still.
    t.Step(3);
    EXPECT_TRUE(t.log.Contains("Interstitial ad opening."));
    EXPECT_TRUE(t.log.Contains("Interstitial ad recorded an impression."));
    EXPECT_TRUE(
        t.log.Contains("Interstitial ad received a paid event. (currency: USD, value: 1500"));
    Network().showing()->Click();
    t.Step(2);
    EXPECT_TRUE(t.log.Contains("Interstitial ad recorded a click."));
    PressClose();
    t.Step(2);
    EXPECT_EQ(Network().showing(), nullptr);
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 1.0f);
    EXPECT_EQ(LogCount("Interstitial ad closed."), 1u);
    // The reload needs game time to pass, so this wait comes after the check that the time scale
    // is back at 1.
    t.StepSeconds(0.3);
    EXPECT_EQ(LogCount("Interstitial ad loaded."), 2u) << "the next one loads after the close";
    ads.showinterstialad();
    EXPECT_NE(Network().showing(), nullptr);
}

// Rewarded ----------------------------------------------------------------------------------------

TEST_F(AdsTest, ShowAdmobVideoWithNothingLoadedShowsNothingAndGrantsNothing) {
    settings.fillRate = 0.0;
    game::admobads& ads = Controller();
    GiftReceiver& receiver = Receiver(ads);
    t.StepSeconds(0.5);
    EXPECT_FALSE(ads.isRewardReady());
    ads.showAdmobVideo();
    // One request comes from the start and one from the call above. The long wait afterwards shows
    // that a failed rewarded ad is not retried by itself: both counts stay at 2.
    EXPECT_EQ(LogCount("Requesting Rewarded ad."), 2u);
    t.StepSeconds(10);
    EXPECT_EQ(Network().showing(), nullptr);
    EXPECT_EQ(receiver.gifts, 0);
    EXPECT_EQ(LogCount("Rewarded ad failed to load."), 2u);
}

// BackButtonEarly closes the ad through the network during the countdown, while the others wait
// for it to end and press the close button. ReceiverGone also destroys the receiver just before
// the close, and TwoInARow plays two full rounds with the same controller.
enum class Close { BackButtonEarly, CloseButtonAfterCountdown, ReceiverGone, TwoInARow };

// Gifts and rewards are counted apart because the gift follows the close, not the reward point:
// closing early with the back button gives 1 gift and 0 rewards.
struct CloseCase {
    const char* name;
    Close how;
    int gifts;
    int rewards;  // the network's reward points reached
    friend std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.name; }
};

class RewardedCloseTest : public AdsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedCloseTest, EveryCloseDeliversTheMessageToTheCallerOnALaterFrame) {
    const CloseCase& c = GetParam();
    game::admobads& ads = Controller();
    GiftReceiver& receiver = Receiver(ads);
    // One case destroys the receiver, so the plain reference may be read only while this Ref still
    // tests true.
    engine::Ref<engine::GameObject> receiverObject = &receiver.gameObject();
    const int rounds = c.how == Close::TwoInARow ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        t.StepSeconds(0.3);
        ASSERT_TRUE(ads.isRewardReady());
        ads.showAdmobVideo();
        ASSERT_NE(Network().showing(), nullptr);
        EXPECT_FALSE(ads.isRewardReady()) << "a shown ad shows once";
        t.Step(60);
        // This press comes after about one second, with the countdown still running, and must have
        // no effect.
        PressClose();
        t.Step();
        ASSERT_NE(Network().showing(), nullptr) << "no close while the countdown runs";
        if (c.how == Close::BackButtonEarly) {
            Network().CloseShowing();
        } else {
            // Steps are sixtieths of a second, so this covers the whole countdown on top of the
            // frames already stepped.
            t.Step(static_cast<int>(settings.rewardSeconds * 60));
            if (c.how == Close::ReceiverGone) {
                t.world().Destroy(*receiverObject);
            }
            PressClose();
        }
        // The count must still equal the number of earlier rounds: 0 in the first and 1 in the
        // second. The new gift may come only in the steps after the close, so the receiver is
        // never called from within it.
        EXPECT_EQ(receiverObject ? receiver.gifts : 0, round) << "not inside the close";
        t.Step(3);
        EXPECT_EQ(Network().showing(), nullptr);
    }
    EXPECT_EQ(LogCount("Rewarded ad closed."), static_cast<size_t>(rounds));
    // The start makes one request and each close another, so two rounds give 3.
    EXPECT_EQ(LogCount("Requesting Rewarded ad."), static_cast<size_t>(rounds + 1))
        << "reloaded after each close";
    EXPECT_EQ(AdEvents("reward").size(), static_cast<size_t>(c.rewards));
    if (receiverObject) {
        EXPECT_EQ(receiver.gifts, c.gifts);
    }
    // Even with the receiver destroyed, the message must be dropped without a complaint in the
    // log.
    EXPECT_FALSE(t.log.Contains("has no receiver"));
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, RewardedCloseTest,
    ::testing::Values(CloseCase{"BackButtonBeforeTheRewardPoint", Close::BackButtonEarly, 1, 0},
                      CloseCase{"CloseButtonAfterTheCountdown", Close::CloseButtonAfterCountdown, 1,
                                1},
                      CloseCase{"ReceiverGoneBeforeTheClose", Close::ReceiverGone, 0, 1},
                      CloseCase{"TwoInARow", Close::TwoInARow, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ARewardedAdThatFailsToShowIsReloadedAndGrantsNothing) {
    settings.failToShow = true;
    game::admobads& ads = Controller();
    GiftReceiver& receiver = Receiver(ads);
    t.StepSeconds(0.3);
    ads.showAdmobVideo();
    t.Step(2);
    EXPECT_TRUE(
        t.log.Contains("Rewarded ad failed to show with error: The ad could not be shown."));
    // The second request is the reload after the failure; the first came from the start. The last
    // checks show that the game isn't left paused and no gift arrives late.
    EXPECT_EQ(LogCount("Requesting Rewarded ad."), 2u);
    t.StepSeconds(1);
    EXPECT_EQ(receiver.gifts, 0);
    EXPECT_FLOAT_EQ(t.world().time().timeScale(), 1.0f);
}

TEST_F(AdsTest, TheControllerIsOneInstanceThatSurvivesSceneLoads) {
    game::admobads& ads = Controller();
    t.Step();
    ASSERT_TRUE(t.world().LoadSceneNow("Menu"));
    // The wait comes after the scene change, so a ready ad shows that the controller kept working
    // through it, not only that its pointer stayed the same.
    t.StepSeconds(0.3);
    EXPECT_EQ(game::admobads::Instance(), &ads);
    EXPECT_TRUE(ads.isRewardReady());
}

// Banner ------------------------------------------------------------------------------------------

struct BannerCase {
    const char* name;
    int privacy;
    int removeAds;
    // The scene name is matched as a string, so its spelling here has to equal the one the
    // controller looks for.
    const char* scene;
    bool created;  // ShowBanner created a banner view
    bool shown;    // after the scene's frame check
    // The expected anchor: (1, 0) is bottom right and (0, 1) top left. Where the scene check
    // leaves the banner alone or keeps it hidden, it stays at (0.5, 0), bottom centre.
    engine::Vec2 anchor;
    friend std::ostream& operator<<(std::ostream& os, const BannerCase& c) { return os << c.name; }
};

class BannerTest : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, TheFrameCheckShowsAndPlacesTheBannerOnlyWhereAndWhenItMay) {
    const BannerCase& c = GetParam();
    // The preferences are stored before the controller exists, so it sees them from its first
    // frame.
    t.prefs.SetInt(game::kPrivacyValueKey, c.privacy);
    t.prefs.SetInt(game::kRemoveAdsKey, c.removeAds);
    game::admobads& ads = Controller();
    t.Step();
    ads.ShowBanner();
    t.StepSeconds(0.3);
    EXPECT_EQ(ads.bannerview != engine::kNoAd, c.created);
    if (!c.created) {
        // The two loads are the interstitial and the rewarded ad; a third would be a banner
        // requested in spite of the privacy value.
        EXPECT_EQ(Network().loadCount(), 2) << "only the start's two loads";
        return;
    }
    EXPECT_TRUE(t.log.Contains("Banner ad loaded."));
    // Hiding the banner first means that, if it is visible later, the new scene's frame check has
    // shown it and not the earlier ShowBanner call.
    ads.HideBanner();
    ASSERT_TRUE(t.world().LoadSceneNow(c.scene));
    t.Step(3);
    // The argument makes the search include inactive objects, which the cases with a hidden banner
    // need.
    engine::AdCreative* strip = t.world().FindObjectOfType<engine::AdCreative>(true);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->gameObject().activeInHierarchy(), c.shown);
    const auto* rect = strip->gameObject().GetComponent<engine::UIRect>();
    EXPECT_FLOAT_EQ(rect->anchor.x, c.anchor.x);
    EXPECT_FLOAT_EQ(rect->anchor.y, c.anchor.y);
}

// Home ignores the remove-ads preference while the endless scene obeys it, so each has a case with
// the value at 0 and at 1. Privacy 0 stops the test before the anchor is read, so its anchor is
// left empty.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BannerTest,
    ::testing::Values(
        BannerCase{"PrivacyZeroShowsNoBanner", 0, 0, "Home", false, false, {}},
        BannerCase{"HomeShowsItBottomRight", 1, 0, "Home", true, true, {1.0f, 0.0f}},
        BannerCase{"HomeShowsItWhateverRemoveAdsSays", 1, 1, "Home", true, true, {1.0f, 0.0f}},
        BannerCase{"EndlessShowsItTopLeft", 1, 0, "EndslessGame", true, true, {0.0f, 1.0f}},
        BannerCase{"RemoveAdsKeepsItOutOfEndless", 1, 1, "EndslessGame", true, false, {0.5f, 0.0f}},
        BannerCase{"MenuLeavesItAlone", 1, 0, "Menu", true, false, {0.5f, 0.0f}},
        BannerCase{"GameLeavesItAlone", 1, 0, "Game", true, false, {0.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
