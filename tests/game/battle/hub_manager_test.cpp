/*
 * Checks the energy bar in an open battle: the hub manager must show the count it is given and
 * start the cue that belongs to the call.
 */
#include <gtest/gtest.h>

#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/HubManager.h"
#include "game/battle/battle_fixture.h"

namespace {

using battle_testing::BattleTest;

TEST_F(BattleTest, EnergyBarShowsTheCountWithTheCueOfItsChange) {
    Open(battle_testing::kFiveRows);
    auto* hub = Find("Hub").GetComponent<game::HubManager>();
    const auto* count = Find("Hub/Energy/Count").GetComponent<engine::Text>();
    struct Case {
        bool up;
        int value;
        const char* cue;
    };
    // The last case takes the shown count from 250 down to 0 through the adding call and still
    // expects "add": the cue follows the method called, not the direction of the change.
    const Case cases[] = {{true, 350, "add"}, {false, 250, "remove"}, {true, 0, "add"}};
    for (const Case& c : cases) {
        if (c.up) {
            hub->UpdateEnegyBar(c.value);
        } else {
            hub->SubEnegy(c.value);
        }
        t.Step();
        EXPECT_EQ(count->text, std::to_string(c.value));
        EXPECT_EQ(StateOf("Hub/Energy"), c.cue);
    }
}

}  // namespace
