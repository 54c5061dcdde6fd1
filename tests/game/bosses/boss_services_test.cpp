/*
 * Tests the services that the battle offers its bosses: magic that strikes a cell, a pair of gates
 * that moves monsters forward, and the slot that remembers one boss. Each test builds a small
 * world by hand from templates and bare objects, calls the GameManager method directly and reads
 * the result from events, positions or fields. The gates need time between call and check: the
 * entry gate is there at once, the exit gate follows after a delay, and only then is the pair
 * linked. Steps are an eighth of a second, so delays are counted in whole steps.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "boss_fixture.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "game/bosses/GateTelepot.h"
#include "game/monsters/MonterAttack.h"
#include "game/projectiles/BulletAutoDestroy.h"

namespace boss_services_test {

using boss_testing::BossTest;
using game::GateTelepot;

class BossServicesTest : public BossTest {
  protected:
    engine::TemplateRef Template(const std::string& name) {
        return Load<engine::Template>("templates/" + name + ".json");
    }
    // Searches top-level objects only and leaves out those already being destroyed, so the counts
    // below are of objects still in play.
    std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : world().roots()) {
            if (root->name() == name && !root->destroying()) {
                found.push_back(root);
            }
        }
        return found;
    }
    // A walker of the monster layer laid out as the templates are: its body's collider on the
    // root, a BaseOder in the row, and under its figure a weapon reaching `weaponReach` ahead.
    engine::GameObject& AddWalker(int row, engine::Vec3 at, const std::string& layer = "Zombies",
                                  float weaponReach = 0.0f) {
        // Body and weapon share the layer, and below also the row, so neither tells them apart: a
        // gate that looked at those alone would let the weapon trigger it.
        const int onLayer = world().layers().IndexOf(layer);
        engine::GameObject& walker = world().CreateObject("Walker" + std::to_string(walkers_++));
        walker.SetLayer(onLayer);
        walker.transform().SetPosition(at);
        walker.AddComponent<game::BaseOder>()->row = row;
        walker.AddComponent<game::Movement>();
        auto* body = walker.AddComponent<engine::BoxCollider2D>();
        body->size = {0.4f, 0.8f};
        body->offset = {0.0f, 0.5f};
        body->isTrigger = true;
        engine::GameObject& figure = world().CreateObject("Figure");
        figure.transform().SetParent(&walker.transform(), false);
        engine::GameObject& weapon = world().CreateObject("Weapon");
        weapon.SetLayer(onLayer);
        weapon.transform().SetParent(&figure.transform(), false);
        // Monsters walk left, so ahead means a smaller x: a reach of 1 puts the blade one unit to
        // the left of the body, at the height of its middle.
        weapon.transform().SetLocalPosition({-weaponReach, 0.5f, 0.0f});
        weapon.AddComponent<game::BaseOder>()->row = row;
        auto* blade = weapon.AddComponent<engine::BoxCollider2D>();
        blade->size = {0.3f, 0.3f};
        blade->isTrigger = true;
        return walker;
    }

  private:
    int walkers_ = 0;
};

TEST_F(BossServicesTest, FireMagicFallsOnAnyCellOfTheFieldBlockedRowsToo) {
    game::GameManager& battle = AddBattleWithGrid(3);
    // A three-row level: rows 0 and 4 are blocked, their cells switched off.
    for (const auto& cell : battle.GridCell) {
        const int row = cell->GetComponent<game::Cell>()->row;
        if (row == 0 || row == 4) {
            cell->SetActive(false);
        }
    }
    const engine::TemplateRef magic = Template("FireMagic");
    // Fifteen cells get ten strikes each on average if the draw is even, so a cell with none would
    // hardly be chance.
    for (int i = 0; i < 150; ++i) {
        battle.CreateEffectAll(magic, 40);
    }
    std::set<int> rows;
    std::set<int> cells;
    const auto strikes = Events("fire_magic");
    ASSERT_EQ(strikes.size(), 150u) << "one call, one strike";
    for (const auto& e : strikes) {
        rows.insert(e["row"].get<int>());
        cells.insert(e["cell"].get<int>());
        EXPECT_EQ(e["damage"], 40);
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(cells.size(), 15u) << "every cell can be struck";

    for (engine::GameObject* strike : Named("FireMagic")) {
        const auto& attack = *strike->GetComponent<game::MonterAttack>();
        const engine::Vec3 at = strike->transform().position();
        // Undoes the grid's layout, where row r stands at y = 2 - r. Adding 0.5 before the cut to
        // int rounds to the nearest row: y = -1 gives 3.5 and so row 3.
        EXPECT_EQ(attack.Row(), static_cast<int>(2.0f - at.y + 0.5f)) << "the cell's row";
        EXPECT_EQ(attack.Damage(), 40);
        EXPECT_FLOAT_EQ(strike->transform().rotation(), 0.0f);
    }
}

TEST_F(BossServicesTest, AGatePairOpensInTheBossesRowTheExitLaterAndFurtherOn) {
    game::GameManager& battle = AddBattle();
    engine::GameObject& boss = MakeBoss("Gatekeeper", 2, {6, 0, 0});
    engine::GameObject& local = world().CreateObject("Local");
    local.transform().SetPosition({5.0f, 0.25f, 0.0f});
    // The gate is placed by the local point and takes its row from the boss, which stands
    // elsewhere at x = 6.
    battle.CreateTelepotGate(Template("Gate"), engine::Ref<engine::GameObject>(&local), boss);

    auto gates = Named("Gate");
    ASSERT_EQ(gates.size(), 1u) << "the entry gate at once";
    engine::GameObject& in = *gates[0];
    EXPECT_FLOAT_EQ(in.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(in.transform().position().y, 0.25f);
    EXPECT_EQ(in.GetComponent<GateTelepot>()->type, GateTelepot::GateType::In);
    EXPECT_EQ(in.GetComponent<game::BulletAutoDestroy>()->Row(), 2);
    EXPECT_TRUE(in.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(in.GetComponent<GateTelepot>()->gateOut);

    // The point moves on before the exit gate opens: the exit follows where it is then.
    local.transform().SetPosition({4.5f, 0.25f, 0.0f});
    Step(2);
    EXPECT_EQ(Named("Gate").size(), 1u) << "0.25 s is not yet 0.3 s";
    // The third step brings the time to 0.375 s, past the 0.3 s delay.
    Step(1);
    gates = Named("Gate");
    ASSERT_EQ(gates.size(), 2u);
    engine::GameObject& out = gates[0] == &in ? *gates[1] : *gates[0];
    // The exit opens 3 units further left than the point: 4.5 - 3 = 1.5. Had the place been fixed
    // at the call, it would be 5 - 3 = 2.
    EXPECT_FLOAT_EQ(out.transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(out.transform().position().y, 0.25f);
    EXPECT_EQ(out.GetComponent<GateTelepot>()->type, GateTelepot::GateType::Out);
    EXPECT_EQ(out.GetComponent<game::BulletAutoDestroy>()->Row(), 2);
    EXPECT_FALSE(out.GetComponent<engine::Collider2D>()->enabled()) << "as the template has it";
    EXPECT_EQ(in.GetComponent<GateTelepot>()->gateOut.get(), &out);
    EXPECT_EQ(Events("gate_open").size(), 2u);
}

// What walks into a gate of row 2.
struct TeleportCase {
    const char* name;
    int row;
    const char* layer;
    bool intoExitGate;
    float weaponReach;  // how far ahead of the walker its weapon is
    bool moved;
};
// Lets gtest print a case by its name instead of its raw bytes; it is found through the type's
// namespace, so it must stay in the same one.
void PrintTo(const TeleportCase& c, std::ostream* os) {
    *os << c.name;
}

class GateTeleportTest : public BossServicesTest,
                         public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(GateTeleportTest, OnlyTheBodyOfAMonsterOfItsRowEnteringTheEntryGateIsMoved) {
    const TeleportCase& c = GetParam();
    game::GameManager& battle = AddBattle();
    engine::GameObject& boss = MakeBoss("Gatekeeper", 2, {9, 0, 0});
    engine::GameObject& local = world().CreateObject("Local");
    local.transform().SetPosition({5.0f, 0.0f, 0.0f});
    battle.CreateTelepotGate(Template("Gate"), engine::Ref<engine::GameObject>(&local), boss);
    Step(4);
    ASSERT_EQ(Named("Gate").size(), 2u);
    if (c.intoExitGate) {
        // Even switched on, an exit gate has nowhere to send anything.
        for (engine::GameObject* gate : Named("Gate")) {
            gate->GetComponent<engine::Collider2D>()->SetEnabled(true);
        }
    }
    const float gateX = c.intoExitGate ? 2.0f : 5.0f;
    // The walker's part `weaponReach` ahead of it is over the gate's middle.
    const float startX = gateX + 0.05f + c.weaponReach;
    engine::GameObject& walker = AddWalker(c.row, {startX, -0.3f, 0.0f}, c.layer, c.weaponReach);
    Step(2);
    const float x = walker.transform().position().x;
    if (c.moved) {
        EXPECT_FLOAT_EQ(x, 2.0f) << "at the exit gate";
        // It stood at -0.3, so 0 shows that the height is taken from the gate as well.
        EXPECT_FLOAT_EQ(walker.transform().position().y, 0.0f);
        ASSERT_EQ(Events("teleport").size(), 1u);
        EXPECT_EQ(Events("teleport")[0]["name"], walker.name()) << "the walker, not its part";
    } else {
        EXPECT_FLOAT_EQ(x, startX);
        EXPECT_TRUE(Events("teleport").empty());
    }
}

// The first case is the one that passes through; each of the others changes one condition from it.
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateTeleportTest,
    ::testing::Values(TeleportCase{"monsterOfItsRow", 2, "Zombies", false, 0.0f, true},
                      TeleportCase{"monsterOfTheRowAbove", 1, "Zombies", false, 0.0f, false},
                      TeleportCase{"monsterOfTheRowBelow", 3, "Zombies", false, 0.0f, false},
                      TeleportCase{"plantOfItsRow", 2, "Plants", false, 0.0f, false},
                      TeleportCase{"monsterIntoTheExitGate", 2, "Zombies", true, 0.0f, false},
                      // A swing that reaches the gate carries no one through it.
                      TeleportCase{"onlyTheWeaponOfAMonsterOfItsRow", 2, "Zombies", false, 1.0f,
                                   false}),
    [](const ::testing::TestParamInfo<TeleportCase>& info) { return info.param.name; });

// The teleporting boss's own staff swinging over its entry gate leaves it where it stands; its
// body walking in later takes it through.
TEST_F(BossServicesTest, AWeaponOverTheEntryGateLeavesItsMonsterUntilItsBodyWalksIn) {
    game::GameManager& battle = AddBattle();
    engine::GameObject& boss = MakeBoss("Gatekeeper", 2, {9, 0, 0});
    engine::GameObject& local = world().CreateObject("Local");
    local.transform().SetPosition({5.0f, 0.0f, 0.0f});
    battle.CreateTelepotGate(Template("Gate"), engine::Ref<engine::GameObject>(&local), boss);
    Step(4);
    engine::GameObject& walker = AddWalker(2, {6.05f, -0.3f, 0.0f}, "Zombies", 1.0f);
    Step(2);
    ASSERT_TRUE(Events("teleport").empty()) << "only the weapon is over the gate";
    // Walking on, the body reaches the gate.
    for (int i = 0; i < 12 && Events("teleport").empty(); ++i) {
        const engine::Vec3 at = walker.transform().position();
        // Moved by hand, 0.1 a step and up to 1.2 in all, which takes the body from 6.05 to 4.85
        // at the furthest.
        walker.transform().SetPosition({at.x - 0.1f, at.y, at.z});
        Step();
    }
    ASSERT_EQ(Events("teleport").size(), 1u);
    EXPECT_EQ(Events("teleport")[0]["name"], walker.name());
    EXPECT_FLOAT_EQ(walker.transform().position().x, 2.0f);
    // The body has moved at least one step, to 5.95 or less, so its weapon's x would be under 5.
    EXPECT_GT(Events("teleport")[0]["fromX"].get<float>(), 5.0f) << "its body, not its weapon";
}

TEST_F(BossServicesTest, TheFirstBossToRegisterStaysUntilItIsGone) {
    game::GameManager& battle = AddBattle();
    engine::GameObject& first = world().CreateObject("First");
    engine::GameObject& second = world().CreateObject("Second");
    EXPECT_FALSE(battle.phapSu) << "empty at the start";
    battle.SaveBossPhapSu(first);
    battle.SaveBossPhapSu(second);
    EXPECT_EQ(battle.phapSu.get(), &first);
    // The slot refers to the boss without keeping it alive: once it is destroyed and a step has
    // passed, the slot counts as empty and the next one to register gets it.
    world().Destroy(first);
    Step();
    battle.SaveBossPhapSu(second);
    EXPECT_EQ(battle.phapSu.get(), &second);
}

}  // namespace boss_services_test
