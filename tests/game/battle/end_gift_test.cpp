/*
 * Checks the rewarded gift from both ends. GiftClick leaves the ads controller an object and a
 * method name to call back, and IncreateRuby, the method so named, adds to the stored gold and
 * opens the confirmation. Most tests here work on the opened battle scene and call IncreateRuby
 * directly in place of a finished ad; the last one reaches it by name through SendMessage. Open
 * clears the recorded events, so the writes and panels counted come from the battle alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/admobads.h"
#include "game/battle/BattleEndTypes.h"
#include "game/battle/GameManager.h"
#include "game/battle/end_fixture.h"
#include "game/content/PrefKeys.h"
#include "support/TestWorld.h"

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::Stored;

TEST_F(EndTest, GiftAsksTheAdsControllerForARewardedAdThatCallsBackIncreateRuby) {
    game::GameManager& manager = Open(Stored().Gold(400));
    manager.GiftClick();
    game::admobads* ads = game::admobads::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->callBackObj.get(), &manager.gameObject());
    EXPECT_EQ(ads->callBackFunction, "IncreateRuby");
    EXPECT_EQ(RewardedAsks(), 1u);
    EXPECT_EQ(Events("ads_ask")[0]["show"], false) << "no ad network: nothing is loaded";

    // Two seconds at 60 frames a second: asking for an ad must not by itself change the gold, open
    // the confirmation or stop time.
    t.Step(120);
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 400) << "no ad, no gift";
    EXPECT_TRUE(Events("prefs_write").empty());
    EXPECT_FALSE(Shown("Canvas/OKGiftBox"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "the battle goes on";
}

TEST_F(EndTest, GiftWithoutAnAdsControllerDoesNothing) {
    game::GameManager& manager = Open(Stored().Gold(400), /*withAds=*/false);
    ASSERT_EQ(game::admobads::Instance(), nullptr);
    // Both clicks run with a null Instance(), so neither may depend on the ads controller being
    // there.
    manager.GiftClick();
    manager.PauseClick();
    t.Step(10);
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 400);
    EXPECT_FALSE(Shown("Canvas/OKGiftBox"));
    EXPECT_TRUE(Events("ads_ask").empty());
    EXPECT_TRUE(Shown("Canvas/GamePause")) << "the pause opens without ads all the same";
}

constexpr int kLargest = std::numeric_limits<int32_t>::max();

struct GiftGrantCase {
    const char* name;
    std::optional<int> stored;
    int after;
    // GoogleTest prints a failing parameter through this operator, so the report shows the case by
    // name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const GiftGrantCase& c) {
        return os << c.name;
    }
};

class GiftGrantTest : public EndTest, public ::testing::WithParamInterface<GiftGrantCase> {};

// The sum is held between 0 and kLargest: 2147483597 + 100 would overflow and stops at 2147483647,
// while -500 + 100 = -400 is raised to 0. With no stored gold the result is 1100, so the grant
// counts from 1000 there although totalGold reads 0.
TEST_P(GiftGrantTest, AGrantedGiftAddsOneHundredToTheStoredGoldAndOpensTheConfirmation) {
    game::GameManager& manager = Open(Stored().Gold(GetParam().stored));
    manager.IncreateRuby();
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), GetParam().after);
    // Exactly one write is expected even when the value stays the same, as in the case that is
    // already at kLargest.
    EXPECT_EQ(Writes(game::kPlayerGoldKey), std::vector<int>{GetParam().after});
    EXPECT_EQ(manager.totalGold, GetParam().stored.value_or(0))
        << "the battle keeps the total it read as it began";
    EXPECT_TRUE(Shown("Canvas/OKGiftBox"));
    ASSERT_EQ(Events("panel").size(), 1u);
    EXPECT_EQ(Events("panel")[0]["name"], "OKGiftBox");

    // Closing the confirmation only hides it; the gold was stored by the grant and must not be
    // added again.
    manager.HaveGiftOK();
    EXPECT_FALSE(Shown("Canvas/OKGiftBox"));
    EXPECT_EQ(Events("panel").back()["shown"], false);
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, GiftGrantTest,
    ::testing::Values(GiftGrantCase{"Absent", std::nullopt, 1100}, GiftGrantCase{"Zero", 0, 100},
                      GiftGrantCase{"Some", 250, 350},
                      GiftGrantCase{"NearTheLargestStopsThere", kLargest - 50, kLargest},
                      GiftGrantCase{"AtTheLargestStaysThere", kLargest, kLargest},
                      GiftGrantCase{"NeverBelowZero", -500, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The operations by name -----------------------------------------------------------------------

TEST(BattleEndOperationsTest, TheRewardedAdCallbackReachesTheControllerByName) {
    testing_support::TestWorld t;
    engine::RegisterEngineTypes(t.types);
    auto manager = t.types.Component<game::GameManager>("GameManager");
    game::RegisterBattleEndOperations(manager);
    // Callers reach these methods by string, so a renamed or unregistered one would fail at run
    // time and not at compile time. Each takes no argument, which is how SendMessage calls it
    // below.
    for (const char* name : {"DefeadtedGame", "PauseClick", "Continue", "Replay", "Menu", "Next",
                             "BackToLevel", "GiftClick", "IncreateRuby", "OKGift", "HaveGiftOK"}) {
        const engine::MethodInfo* method = t.types.Find("GameManager")->FindMethod(name);
        ASSERT_NE(method, nullptr) << name;
        EXPECT_EQ(method->arg, engine::MethodInfo::Arg::None) << name;
    }

    t.prefs.SetInt(game::kPlayerGoldKey, 700);
    // This battle has no scene and no panels assigned, so the grant must store its gold without a
    // confirmation to open: 700 + 100 = 800.
    engine::GameObject& battle = t.world().CreateObject("Battle");
    battle.AddComponent<game::GameManager>();
    EXPECT_TRUE(t.world().SendMessage(battle, "IncreateRuby"));
    EXPECT_EQ(t.prefs.GetInt(game::kPlayerGoldKey, -1), 800);
    EXPECT_FALSE(t.log.Contains("has no receiver"));
}

}  // namespace
