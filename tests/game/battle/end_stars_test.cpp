/*
 * Checks how many stars a won battle earns, when the level's best is stored and how the victory
 * panel shows them. The battle is told of a fired cannon or a lost plant through the world, the
 * win turns those reports into one to three stars, and the store keeps the higher of the old best
 * and the new result. Reports therefore have to come after Open and before the win. A defeat goes
 * through the same kind of panel without touching the stars.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/battle/Victory.h"
#include "game/battle/end_fixture.h"
#include "game/content/PrefKeys.h"
#include "game/services/BattleStars.h"

namespace {

using battle_end_testing::EndTest;
using battle_end_testing::Stored;

constexpr int kLevel = 1;

struct StarsCase {
    const char* name;
    bool cannonFired;
    bool plantLost;
    std::optional<int> storedBest;  // the level's best before the win
    int earned;
    int best;  // stored after the win
    // Gives GoogleTest a readable name to print when a case fails.
    friend std::ostream& operator<<(std::ostream& os, const StarsCase& c) { return os << c.name; }
};

class StarsTest : public EndTest, public ::testing::WithParamInterface<StarsCase> {};

// A fired cannon gives one star whether or not a plant was lost; without it a lost plant gives
// two, and neither gives three.
TEST_P(StarsTest, AWinEarnsItsStarsAndTheBestIsKeptWithTheVictory) {
    const StarsCase& c = GetParam();
    if (c.storedBest) {
        // Seeded before Open, which clears the events, so this write is not counted among those of
        // the victory.
        t.prefs.SetInt(game::StarsKey(kLevel), *c.storedBest);
    }
    game::GameManager& manager = Open(Stored().Level(kLevel).Unlock(4).Gold(1000));
    if (c.cannonFired) {
        game::ReportCannonFired(world());
    }
    if (c.plantLost) {
        game::ReportPlantLost(world());
    }
    WinAndOpenPanel(manager);

    ASSERT_EQ(Events("stars").size(), 1u);
    EXPECT_EQ(Events("stars")[0]["level"], kLevel);
    EXPECT_EQ(Events("stars")[0]["stars"], c.earned);
    EXPECT_EQ(Events("stars")[0]["best"], c.best);
    EXPECT_EQ(t.prefs.GetInt(game::StarsKey(kLevel), -1), c.best);
    // A missing best counts as 0, so a first win always writes. With 3 stored and 1 earned the
    // best stays 3, raised is false and no write may appear; an equal result, 2 against 2, writes
    // nothing either.
    const bool raised = c.best > c.storedBest.value_or(0);
    EXPECT_EQ(Writes(game::StarsKey(kLevel)),
              raised ? std::vector<int>{c.best} : std::vector<int>{})
        << "written only when the best rises";
    EXPECT_EQ(t.prefs.GetInt(game::StarsKey(kLevel - 1), -1), -1) << "other levels untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Wins, StarsTest,
    ::testing::Values(StarsCase{"CannonFired", true, false, std::nullopt, 1, 1},
                      StarsCase{"CannonFiredAndPlantLost", true, true, std::nullopt, 1, 1},
                      StarsCase{"NoCannonButAPlantLost", false, true, std::nullopt, 2, 2},
                      StarsCase{"NeitherCannonNorPlant", false, false, std::nullopt, 3, 3},
                      StarsCase{"WorseWinKeepsTheBest", true, false, 3, 1, 3},
                      StarsCase{"EqualWinWritesNothing", false, true, 2, 2, 2},
                      StarsCase{"BetterWinRaisesTheBest", false, false, 1, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndTest, ADefeatStoresNoStars) {
    game::GameManager& manager = Open(Stored().Level(kLevel).Unlock(4).Gold(1000));
    manager.DefeadtedGame();
    StepUntil("defeat");
    // Waiting for the count to finish as well covers the whole defeat sequence, so a late write of
    // stars would be caught.
    StepUntil("countup");
    EXPECT_TRUE(Events("stars").empty());
    EXPECT_EQ(t.prefs.GetInt(game::StarsKey(kLevel), -1), -1);
}

TEST_F(EndTest, TheVictoryPanelRevealsTheEarnedStarsOneAfterAnother) {
    game::GameManager& manager = Open(Stored().Level(kLevel).Unlock(4).Gold(1000));
    // A row of three slots, each with its earned star, on the victory panel.
    engine::GameObject& panel = Find("Canvas/GameVictory");
    engine::GameObject& row = world().CreateObject("Stars", &panel.transform());
    std::vector<engine::GameObject*> earned;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& slot = world().CreateObject("Slot", &row.transform());
        earned.push_back(&world().CreateObject("Earned", &slot.transform()));
        earned.back()->SetActive(i == 2);  // a leftover star shown is hidden as the panel opens
    }
    // The row is attached before the win because the panel prepares its stars as it opens.
    panel.GetComponent<game::Victory>()->Stars = &row;
    // A lost plant with no cannon fired earns two stars, so the third slot must stay hidden to the
    // end.
    game::ReportPlantLost(world());
    WinAndOpenPanel(manager);
    const auto shown = [&] {
        std::vector<bool> on;
        for (auto* e : earned) {
            on.push_back(e->activeSelf());
        }
        return on;
    };
    // The panel has just opened: even the third star, left active above, is hidden before the
    // reveal begins.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // The manager has no battle gold here, so the count ends soon after its opening second; both
    // earned stars must be visible by then.
    StepUntil("countup");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false})) << "two stars earned";
}

}  // namespace
