/*
 * Checks the two currencies of a battle: gold, which coins credit by themselves, and the sun
 * count, which a price is taken from. A coin falls, lies for its delay and then flies to the bar;
 * the gold is added as it takes off, so a coin that never leaves its spot is worth nothing. Coins
 * are made either by copying the template and calling Init, or by bringing a battle to victory,
 * where the cannons drop them. They run on scaled time and stop when the time scale is 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/battle/GameManager.h"
#include "game/grid/planting_fixture.h"
#include "game/pickups/GoldDrop.h"
#include "game/plants/CannonSoul.h"

namespace {

using planting_testing::FieldTest;
using planting_testing::kDt;

class GoldTest : public FieldTest {
  protected:
    game::GoldDrop& DropCoin(game::GameManager& manager, int type, int row, float x, float y) {
        engine::GameObject& copy = t.world().Instantiate(*manager.GoldDropPrefab->root);
        auto* coin = copy.GetComponent<game::GoldDrop>();
        EXPECT_NE(coin, nullptr);
        coin->Init(type, row, x, y);
        return *coin;
    }
    std::string Count() { return Get<engine::Text>("Hub/Energy/Count").text; }
};

TEST_F(GoldTest, KindOfCoinSetsWhereItStarts) {
    game::GameManager& manager = Open();
    struct Case {
        int type;
        engine::Vec3 start;
        float speed;
    };
    // Coins are sent to height -1.0: type 0 starts 5 above it, at 4.0, and type 1 starts 1 above,
    // at 0.0. Type 3 is neither and keeps the template's place with speed 0.
    const Case cases[] = {{0, {-4.5f, 4.0f, -8}, 2}, {1, {-4.5f, 0.0f, -8}, 2}, {3, {0, 0, -8}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game::GoldDrop& coin = DropCoin(manager, c.type, 3, -4.5f, -1.0f);
        EXPECT_EQ(coin.transform().position(), c.start);
        EXPECT_EQ(coin.speed, c.speed);
        EXPECT_EQ(coin.state, game::PieceState::Falling);
        EXPECT_EQ(coin.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 37);
        t.world().Destroy(coin.gameObject());
        t.Step();
    }
}

TEST_F(GoldTest, CoinFromACannonIsCreditedWhenItStartsToFlyAndGoesAtTheBar) {
    game::GameManager& manager = Open();
    game::GoldDrop& coin = DropCoin(manager, 1, 3, -4.5f, -1.0f);
    const engine::Ref<engine::GameObject> object(&coin.gameObject());
    t.StepSeconds(0.5 + 0.05);  // falls one unit at 2 a second
    EXPECT_EQ(coin.state, game::PieceState::Lying);
    EXPECT_LT((coin.transform().position() - engine::Vec3{-4.5f, -1.0f, -8.0f}).Length(), 0.001f);
    // Landed at 0.5 and now at 1.4 seconds, the coin has lain for 0.9 of its 1 second; 0.2 more
    // makes it take off.
    t.StepSeconds(1.0 - 0.15);
    EXPECT_EQ(manager.gold, 0) << "not while it lies";
    EXPECT_TRUE(Events("gold").empty());

    t.StepSeconds(0.2);
    EXPECT_EQ(coin.state, game::PieceState::Flying);
    EXPECT_EQ(manager.gold, 10);
    EXPECT_EQ(coin.speed, 3.0f);
    EXPECT_EQ(coin.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 60);
    const auto credited = Events("gold");
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0]["amount"], 10);
    EXPECT_EQ(credited[0]["gold"], 10);
    EXPECT_EQ(manager.sunNumber, 300) << "gold is not sun";
    EXPECT_EQ(Count(), "0");

    const float away = (coin.sunBar - coin.transform().position()).Length();
    t.StepSeconds(away / 3.0f - 0.1);
    EXPECT_TRUE(object);
    t.StepSeconds(0.2);
    EXPECT_FALSE(object);
    EXPECT_EQ(manager.gold, 10) << "credited once";
}

TEST_F(GoldTest, CoinStandsStillAndIsNotCreditedWhileTimeStandsStill) {
    game::GameManager& manager = Open();
    game::GoldDrop& lying = DropCoin(manager, 1, 0, -4.5f, 2.0f);
    t.StepSeconds(0.8);
    ASSERT_EQ(lying.state, game::PieceState::Lying);
    const float lyingFor = lying.time;

    t.world().time().SetTimeScale(0.0f);
    t.Step(900);
    EXPECT_EQ(lying.state, game::PieceState::Lying);
    EXPECT_EQ(lying.time, lyingFor);
    EXPECT_LT((lying.transform().position() - engine::Vec3{-4.5f, 2.0f, -8.0f}).Length(), 0.001f);
    EXPECT_EQ(manager.gold, 0);

    t.world().time().SetTimeScale(1.0f);
    // It lay for 0.3 seconds before the pause, so 0.8 more brings it to 1.1 and past its delay of
    // 1.
    t.StepSeconds(0.8);
    ASSERT_EQ(lying.state, game::PieceState::Flying);
    EXPECT_EQ(manager.gold, 10);
    const engine::Vec3 flyingAt = lying.transform().position();
    t.world().time().SetTimeScale(0.0f);
    t.Step(120);
    EXPECT_EQ(lying.transform().position(), flyingAt) << "a flight stops too";
    t.world().time().SetTimeScale(1.0f);
    t.Step();
    EXPECT_NEAR((lying.transform().position() - flyingAt).Length(), 3.0f * kDt, 1e-4f);
}

struct SpendCase {
    const char* name;
    int sun;
    int price;
    int left;
    const char* cue;
};

TEST_F(GoldTest, SunPaysOnlyWhenItCoversThePrice) {
    const SpendCase cases[] = {
        {"a price of 100 from 300", 300, 100, 200, "remove"},
        {"all of it", 75, 75, 0, "remove"},
        {"one more than there is", 75, 76, 75, "idle"},
        {"nothing from nothing", 0, 0, 0, "remove"},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, since the event counts below must not include a sale from the
        // case before.
        game::GameManager& manager = Open();
        manager.sunNumber = c.sun;
        manager.SubSun(c.price);
        t.Step();
        EXPECT_EQ(manager.sunNumber, c.left);
        EXPECT_EQ(StateOf("Hub/Energy"), c.cue);
        // A price equal to the suns counts as paid, and so does 0 from 0. A refused price leaves
        // the label at its first 0, not at the 75 the manager holds.
        const bool paid = c.sun >= c.price;
        EXPECT_EQ(Count(), paid ? std::to_string(c.left) : "0");
        ASSERT_EQ(Events("sun_spent").size(), paid ? 1u : 0u);
        if (paid) {
            EXPECT_EQ(Events("sun_spent")[0]["sun"], c.left);
        }
    }
}

TEST_F(GoldTest, OnlyALiveSunAddsToTheCount) {
    game::GameManager& manager = Open();
    manager.UpdateSun(nullptr);
    EXPECT_EQ(manager.sunNumber, 300);
    manager.UpdateSun(&Find("Hub"));
    EXPECT_EQ(manager.sunNumber, 350) << "every sun is worth 50, whatever reports it";
}

struct BonusCase {
    const char* name;
    float timeDelay;  // of the coin template
    int credited;     // coins that leave their spot before the victory panel stops time
};

TEST_F(GoldTest, AtVictoryEveryLoadedCannonDropsACoinFifthsOfASecondApart) {
    const BonusCase cases[] = {
        {"coins that fly before the panel opens", 1.0f, 3},
        {"coins still lying when the panel opens", 5.0f, 0},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameManager& manager = Open();
        t.world().time().SetTimeScale(1.0f);  // the previous case ended on its victory panel
        // Set on the template before victory, because the coins are copies made later. With a fall
        // of half a second, a delay of 1 lets the last coin, dropped at 1.4, take off at 2.9; a
        // delay of 5 keeps even the first, dropped at 1.0, on its spot until 6.5, after the panel
        // has stopped time.
        manager.GoldDropPrefab->root->GetComponent<game::GoldDrop>()->timeDelay = c.timeDelay;
        for (int fired : {1, 3}) {
            // Marks cannons 1 and 3 as fired, which leaves rows 0, 2 and 4 to pay out.
            Get<game::CannonSoul>("Cannons/Cannon" + std::to_string(fired)).SetReloaded(true);
        }
        // One monster left, so reporting a single one ends the battle.
        manager.monterCounter = 1;
        manager.UpdateListMonter(t.world().CreateObject("Last"));
        const double victory = t.world().sceneTime();

        std::vector<double> dropped;
        std::vector<game::GoldDrop*> coins;
        for (int frame = 0; frame < 354; ++frame) {  // 5.9 s
            t.Step();
            for (engine::GameObject* o : Roots("Gold")) {
                auto* coin = o->GetComponent<game::GoldDrop>();
                // Notes a coin in the first frame it is seen. The pointers are read until the end
                // of the case, so no coin may reach the bar and be destroyed before time stops.
                if (std::find(coins.begin(), coins.end(), coin) == coins.end()) {
                    coins.push_back(coin);
                    dropped.push_back(t.world().sceneTime() - victory);
                }
            }
        }
        ASSERT_EQ(coins.size(), 3u) << "cannons 1 and 3 have fired";
        for (size_t k = 0; k < coins.size(); ++k) {
            EXPECT_NEAR(dropped[k], 1.0 + 0.2 * static_cast<double>(k), 0.02);
        }
        const int rows[] = {0, 2, 4};
        for (size_t k = 0; k < coins.size(); ++k) {
            EXPECT_EQ(coins[k]->moveToY,
                      Find("Cannons/Cannon" + std::to_string(rows[k])).transform().position().y);
            // A coin that has taken off is drawn at 60; one still lying keeps its row's order,
            // here 7, 27 or 47.
            EXPECT_EQ(coins[k]->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder,
                      c.credited > 0 ? 60 : 5 + 10 * rows[k] + 2);
        }
        EXPECT_EQ(manager.gold, 10 * c.credited);

        t.Step(12);
        ASSERT_EQ(t.world().time().timeScale(), 0.0f) << "the victory panel has stopped time";
        // 600 frames are 10 seconds, enough to run out even the delay of 5 if time were moving.
        t.Step(600);
        EXPECT_EQ(manager.gold, 10 * c.credited) << "a coin frozen on its spot is never credited";
        EXPECT_EQ(Events("gold").size(), static_cast<size_t>(c.credited));
        for (game::GoldDrop* coin : coins) {
            EXPECT_EQ(coin->state,
                      c.credited > 0 ? game::PieceState::Flying : game::PieceState::Lying);
        }
    }
}

}  // namespace
