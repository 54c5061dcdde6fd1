// The battle's services as the other subsystems reach them (game/services): each is the scene's
// GameManager while a battle is open, and none before or after it.

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/battle/GameManager.h"
#include "game/services/BattleLawn.h"
#include "game/services/BattleMenus.h"
#include "game/services/BossServices.h"
#include "game/services/DeathReports.h"
#include "game/services/SunBank.h"

namespace {

using battle_testing::BattleTest;

void ExpectNoBattleServices() {
    EXPECT_EQ(game::SunBank::OfBattle(), nullptr);
    EXPECT_EQ(game::DeathReports::OfBattle(), nullptr);
    EXPECT_EQ(game::BossServices::OfBattle(), nullptr);
    EXPECT_EQ(game::BattleLawn::OfBattle(), nullptr);
    EXPECT_EQ(game::BattleMenus::OfBattle(), nullptr);
}

TEST_F(BattleTest, TheServicesAreTheBattleControllerWhileItLives) {
    {
        SCOPED_TRACE("before the battle");
        ExpectNoBattleServices();
    }
    game::GameManager& manager = Open(1);
    EXPECT_EQ(game::SunBank::OfBattle(), static_cast<game::SunBank*>(&manager));
    EXPECT_EQ(game::DeathReports::OfBattle(), static_cast<game::DeathReports*>(&manager));
    EXPECT_EQ(game::BossServices::OfBattle(), static_cast<game::BossServices*>(&manager));
    EXPECT_EQ(game::BattleLawn::OfBattle(), static_cast<game::BattleLawn*>(&manager));
    EXPECT_EQ(game::BattleMenus::OfBattle(), static_cast<game::BattleMenus*>(&manager));
    EXPECT_EQ(&game::BattleMenus::OfBattle()->CallbackObject(), &manager.gameObject());

    // Spending through the bank is spending the battle's sun.
    const int32_t before = manager.sunNumber;
    game::SunBank::OfBattle()->SubSun(50);
    EXPECT_EQ(manager.sunNumber, before - 50);
    EXPECT_EQ(game::SunBank::OfBattle()->SunNumber(), before - 50);

    t.world().Destroy(manager.gameObject());
    t.Step();
    SCOPED_TRACE("after the battle controller is gone");
    ExpectNoBattleServices();
}

}  // namespace
