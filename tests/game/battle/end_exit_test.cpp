/*
 * Checks the exit scene, which asks for an interstitial and quits the game after two seconds of
 * game time, and the ads controller that takes such requests. Tests load the scene through
 * OpenFinish, step frames and look at the world's quit request and the recorded ad requests.
 * OpenFinish also attaches the trace listener, so requests made before it are not counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/admobads.h"
#include "game/battle/BattleEndTypes.h"
#include "game/settings/SettingsSoundTypes.h"
#include "support/TestWorld.h"

namespace {

// The exit scene as shipped, in assets/scenes/Finish.json.
class ExitSceneTest : public ::testing::Test {
  public:
    // The scene source is built from t's assets, so t has to stay declared before scenes. Types
    // are registered here, ahead of any scene load.
    ExitSceneTest() : scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterBattleEndTypes(t.types);
        game::RegisterAdsTypes(t.types);
        game::RegisterSettingsSoundTypes(t.types);
    }
    size_t Asks(const char* format) const {
        size_t n = 0;
        for (const auto& e : events) {
            // The format is read after the event name has matched: events of other kinds may lack
            // that key, and reading a missing key from a const json object is not allowed.
            n += e["ev"] == "ads_ask" && e["format"] == format ? 1 : 0;
        }
        return n;
    }
    void OpenFinish() {
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
        t.world().SetSceneSource(&scenes);
        ASSERT_TRUE(t.world().LoadSceneNow("Finish")) << t.log.Lines().back();
    }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    std::vector<nlohmann::json> events;
};

TEST_F(ExitSceneTest, AsksForAnInterstitialAndQuitsAfterTwoSecondsOfGameTime) {
    t.world().CreateObject("Ads").AddComponent<game::admobads>();
    OpenFinish();
    EXPECT_EQ(Asks("interstitial"), 0u);
    t.Step();
    EXPECT_EQ(Asks("interstitial"), 1u) << "asked for before the scene's first frame";
    // The first frame starts the wait, so 1 + 119 frames are still one short of two seconds, and
    // the 121st frame in total quits.
    t.Step(119);
    EXPECT_FALSE(t.world().quitRequested()) << "two seconds from its first frame";
    t.Step();
    EXPECT_TRUE(t.world().quitRequested());
}

TEST_F(ExitSceneTest, WaitsInGameTime) {
    OpenFinish();
    t.world().time().SetTimeScale(0.5f);
    // At half speed 240 frames advance game time by two seconds, but the wait begins within the
    // first of them, so one more is needed.
    t.Step(240);
    EXPECT_FALSE(t.world().quitRequested());
    t.Step();
    EXPECT_TRUE(t.world().quitRequested());
}

TEST_F(ExitSceneTest, QuitsWithoutAnAdsController) {
    OpenFinish();
    t.Step(121);
    EXPECT_TRUE(t.world().quitRequested());
    EXPECT_EQ(Asks("interstitial"), 0u);
}

// The ads controller -----------------------------------------------------------------------------

TEST_F(ExitSceneTest, AdsControllerIsOneInstanceThatSurvivesSceneLoads) {
    engine::GameObject& first = t.world().CreateObject("Ads");
    auto* controller = first.AddComponent<game::admobads>();
    engine::Ref<engine::GameObject> second = &t.world().CreateObject("Ads2");
    second->AddComponent<game::admobads>();
    t.Step();
    EXPECT_FALSE(second) << "a second controller removes its own object";
    EXPECT_EQ(game::admobads::Instance(), controller);
    // Loading a scene replaces the current one; the same pointer afterwards shows the controller
    // was kept, not created anew. The request below shows it still works.
    OpenFinish();
    t.Step();
    EXPECT_EQ(game::admobads::Instance(), controller);
    controller->showAdmobVideo();
    EXPECT_EQ(Asks("rewarded"), 1u);
}

}  // namespace
