#include "game/ads/ads_fixture.h"
#include "game/battle/Finish.h"

namespace {

using ads_testing::AdsTest;

// The exit scene with an interstitial loaded: it shows, and the game quits 2 s of game time
// after the player has closed it (the game waits behind a full-screen ad).
TEST_F(AdsTest, TheExitSceneShowsItsInterstitialAndQuitsTwoSecondsAfterItsClose) {
    Controller();
    t.StepSeconds(0.3);
    ASSERT_TRUE(t.log.Contains("Interstitial ad loaded."));
    ASSERT_TRUE(t.world().LoadSceneNow("Finish"));
    t.world().CreateObject("Finish").AddComponent<game::Finish>();
    t.Step();
    ASSERT_NE(Network().showing(), nullptr);
    t.Step(300);
    EXPECT_FALSE(t.world().quitRequested()) << "the game waits behind the ad";
    PressClose();
    t.Step(115);
    EXPECT_FALSE(t.world().quitRequested());
    t.Step(10);
    EXPECT_TRUE(t.world().quitRequested());
}

}  // namespace
