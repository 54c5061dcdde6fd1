/*
 * Plays skill casts from the press to the effect: a slot is pressed, a drag object follows the
 * pointer, and the release either casts the item on its target or refuses it with a reason in the
 * trace. Each test stores its owned counts with Own before Open fills the bar, then moves the
 * pointer and steps the world. Parameterized tables cover the drag start, the drops and the damage
 * of strikes; single tests cover the plant buffs, the cannon reload, the enlarged target and the
 * slot countdown. Outcomes are read from the field objects, the stored counts and the trace
 * events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/monsters/MonterHealth.h"
#include "game/plants/BasePlant.h"
#include "game/plants/CannonSoul.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "skill_fixture.h"

namespace skill_cast_test {

using skill_testing::SkillTest;
namespace at = skill_testing;

// Allows a difference below 0.001 on each axis, because positions and scales are floats that went
// through arithmetic: 0.8 × 1.1 need not be exactly 0.88.
bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
           std::fabs(a.z - b.z) < 1e-3f;
}

// --- drag begin ---------------------------------------------------------------------------

struct BeginCase {
    const char* name;
    // Written to the store as it is; 0 and negative counts are refused with the same reason.
    int owned;
    bool locked;
    bool dragObject;
    const char* refused;  // the reason written to the trace, or nullptr
};

class SkillDragBeginTest : public SkillTest, public ::testing::WithParamInterface<BeginCase> {};

// Each case ends with exactly one refusal. The accepted drag is released over nothing and gets "no
// target"; the other three are stopped at the drag start with their own reasons.
TEST_P(SkillDragBeginTest, ADragObjectFollowsThePointerOnlyWithAnOwnedItemAndNoReload) {
    const BeginCase& c = GetParam();
    Own(0, c.owned);
    Open({0});
    // Set by hand, so the reloading case needs no earlier cast and no running countdown.
    Item(0).lockClick = c.locked;
    PressSlot(0);
    EXPECT_EQ(DragObject(), nullptr) << "a press alone makes nothing";
    // The drag starts with this first move, not with the press, so the drag object is looked for
    // on both sides of it.
    MoveTo(at::kOnNothing);

    engine::GameObject* drag = DragObject();
    EXPECT_EQ(drag != nullptr, c.dragObject);
    EXPECT_EQ(Item(0).count, c.owned) << "read from the store at the drag start";
    if (drag != nullptr) {
        // x and y come from the pointer, while z stays at 10 wherever the pointer goes.
        EXPECT_TRUE(Near(drag->transform().position(), {0.0f, 3.5f, 10.0f}))
            << "at the pointer, in front of the field";
        EXPECT_EQ(drag->GetComponent<game::SkillItemDrag>()->Id(), 0);
        MoveTo({1.0f, 2.0f});
        EXPECT_TRUE(Near(drag->transform().position(), {1.0f, 2.0f, 10.0f}));
    }
    // Sent in the refused cases too, where it must not add a second refusal to the trace.
    ReleaseAt({1.0f, 2.0f});
    Step();
    const auto refused = Events("skill_refused");
    if (c.refused == nullptr) {
        EXPECT_TRUE(refused.empty());
    } else {
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0]["reason"], c.refused);
    }
    EXPECT_EQ(DragObject(), nullptr);
    EXPECT_EQ(Owned(0), c.owned) << "a drop on nothing keeps the count";
}

INSTANTIATE_TEST_SUITE_P(Skill, SkillDragBeginTest,
                         ::testing::Values(BeginCase{"owned", 3, false, true, "no target"},
                                           BeginCase{"none", 0, false, false, "none owned"},
                                           BeginCase{"negative", -2, false, false, "none owned"},
                                           BeginCase{"reloading", 3, true, false, "reloading"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- drops ---------------------------------------------------------------------------------

struct DropCase {
    const char* name;
    int id;
    engine::Vec2 drop;
    int used;             // owned items used up
    const char* refused;  // nullptr when cast
    // Strike objects expected right after the drop, counted by the name of their root.
    int bombs;
    int thunders;
};

class SkillDropTest : public SkillTest, public ::testing::WithParamInterface<DropCase> {};

// Starts with 4 owned items, so a cast leaves 4 - 1 = 3 and a refusal leaves 4. The store, the
// slot's label and the count in the trace must agree on that number.
TEST_P(SkillDropTest, EachItemActsOnlyOnWhatItCanAndUsesUpOneItemPerCast) {
    const DropCase& c = GetParam();
    Own(c.id, 4);
    Open({c.id});
    DragSlot(0, {c.drop});
    EXPECT_EQ(DragObject(), nullptr) << "the drag object goes in every case";

    EXPECT_EQ(Owned(c.id), 4 - c.used);
    EXPECT_EQ(Item(0).Txtprice(), std::to_string(4 - c.used)) << "the label read again";
    EXPECT_EQ(Item(0).lockClick, c.used > 0) << "only a cast locks the slot";
    const auto refused = Events("skill_refused");
    const auto cast = Events("skill_cast");
    if (c.refused == nullptr) {
        EXPECT_TRUE(refused.empty());
        ASSERT_EQ(cast.size(), 1u);
        EXPECT_EQ(cast[0]["id"], c.id);
        EXPECT_EQ(cast[0]["count"], 4 - c.used);
    } else {
        EXPECT_TRUE(cast.empty());
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0]["reason"], c.refused);
    }

    // Looked up directly after the drag, because strikes are short-lived: SkillStrikeTest finds
    // them gone 0.7 s later.
    const std::vector<engine::GameObject*> bombs = Roots("Bomb");
    const std::vector<engine::GameObject*> thunders = Roots("Thunder");
    EXPECT_EQ(static_cast<int>(bombs.size()), c.bombs);
    EXPECT_EQ(static_cast<int>(thunders.size()), c.thunders);
    for (const auto* list : {&bombs, &thunders}) {
        for (engine::GameObject* strike : *list) {
            EXPECT_TRUE(strike->activeSelf());
            EXPECT_TRUE(Near(strike->transform().position(), {c.drop.x, c.drop.y, 0.0f}))
                << "at the drop point, on the ground";
            const auto* effect = strike->GetComponent<game::BulletAutoDestroy>();
            // The walker and the boss both stand in row 2, so one number fits every case that
            // makes strikes.
            EXPECT_EQ(effect->Row(), 2) << "the row of the target";
        }
    }
    // One event for each strike object: bomb_on_monster expects 2 + 0 = 2, and a refused drop
    // expects none.
    EXPECT_EQ(static_cast<int>(Events("magic_strike").size()), c.bombs + c.thunders);
}

// Items 0, 1, 3 and 4 act on plants, 2 on a spent cannon, 5 and 6 on monsters. The refused rows
// pair an item with a wrong or absent target, or with a cannon that is still loaded, which has a
// reason of its own. Bombs and lightning make two objects on the walker but one on the boss.
INSTANTIATE_TEST_SUITE_P(
    Skill, SkillDropTest,
    ::testing::Values(DropCase{"shield_on_plant", 0, at::kOnA, 1, nullptr, 0, 0},
                      DropCase{"ring_on_plant", 1, at::kOnA, 1, nullptr, 0, 0},
                      DropCase{"attack_on_plant", 3, at::kOnA, 1, nullptr, 0, 0},
                      DropCase{"speed_on_plant", 4, at::kOnA, 1, nullptr, 0, 0},
                      DropCase{"shield_on_monster", 0, at::kOnWalker, 0, "no target", 0, 0},
                      DropCase{"shield_on_cannon", 0, at::kOnCannon, 0, "no target", 0, 0},
                      DropCase{"reload_on_loaded_cannon", 2, at::kOnCannon, 0, "loaded", 0, 0},
                      DropCase{"reload_on_plant", 2, at::kOnA, 0, "no target", 0, 0},
                      DropCase{"bomb_on_monster", 5, at::kOnWalker, 1, nullptr, 2, 0},
                      DropCase{"bomb_on_boss", 5, at::kOnBoss, 1, nullptr, 1, 0},
                      DropCase{"bomb_on_plant", 5, at::kOnA, 0, "no target", 0, 0},
                      DropCase{"bomb_on_nothing", 5, at::kOnNothing, 0, "no target", 0, 0},
                      DropCase{"lightning_on_monster", 6, at::kOnWalker, 1, nullptr, 0, 2},
                      DropCase{"lightning_on_boss", 6, at::kOnBoss, 1, nullptr, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillTest, TheShieldOnAPlantFillsItsShieldAndLowersTheStoredCountByOne) {
    Own(0, 3);
    Own(5, 7);
    Open({0, 5});
    // The damage leaves 100 - 40 = 60 health and the shield is set to 0, so the checks can tell a
    // filled shield from healed health.
    Health("PlantA").TakenDamage(40);
    Health("PlantA").currentSeld = 0;
    // The path begins over nothing and ends on the plant; what counts is the target at the
    // release.
    DragSlot(0, {at::kOnNothing, at::kOnA});

    game::HealPlants& health = Health("PlantA");
    EXPECT_TRUE(health.hasSeld);
    EXPECT_EQ(health.currentSeld, 100) << "a full shield";
    EXPECT_EQ(health.currentHealth, 60) << "health is not healed";
    EXPECT_TRUE(Find("Field/PlantA/shell").activeSelf());
    EXPECT_EQ(Owned(0), 2);
    EXPECT_EQ(Item(0).price->text, "2");
    EXPECT_EQ(Item(1).price->text, "7") << "every label is read again";
    EXPECT_EQ(Owned(5), 7);
    // The shield takes the whole hit, 100 - 30 = 70, and health stays at 60.
    health.TakenDamage(30);
    EXPECT_EQ(health.currentSeld, 70);
    EXPECT_EQ(health.currentHealth, 60);
}

// Each plant gets one buff, and the value the buff should leave alone is checked as well: plant A
// keeps its reload time of 2, plant B its damage of 20.
TEST_F(SkillTest, TheBuffsActOnTheirPlant) {
    Own(3, 1);
    Own(4, 1);
    Open({3, 4});
    DragSlot(0, {at::kOnA});
    DragSlot(1, {at::kOnB});
    EXPECT_EQ(Get<game::BasePlant>("Field/PlantA").damagePerShoot, 30) << "20 × 1.5";
    EXPECT_EQ(Get<game::BasePlant>("Field/PlantA").timeReload, 2.0f);
    EXPECT_EQ(Get<game::BasePlant>("Field/PlantB").timeReload, 1.0f) << "2 × 0.5";
    EXPECT_EQ(Get<game::BasePlant>("Field/PlantB").damagePerShoot, 20);
    EXPECT_TRUE(Health("PlantA").hasRebon == false);
    EXPECT_EQ(Owned(3), 0);
    EXPECT_EQ(Owned(4), 0);
}

TEST_F(SkillTest, TheReloadOnASpentCannonLoadsItAgain) {
    Own(2, 2);
    Open({2});
    auto& cannon = Get<game::CannonSoul>("Field/Cannon");
    // Puts the cannon into its spent state by hand. Despite the name, Reloaded() is true while the
    // cannon is spent and turns false once it is loaded again.
    cannon.check = true;
    cannon.SetReloaded(true);
    DragSlot(0, {at::kOnCannon});
    // The item is used up at the drop although the cannon loads later; 0.35 s then steps past the
    // 0.3 s delay.
    EXPECT_EQ(Owned(2), 1);
    EXPECT_TRUE(cannon.Reloaded()) << "loaded 0.3 s later";
    StepSeconds(0.35);
    EXPECT_FALSE(cannon.Reloaded());
    EXPECT_FALSE(cannon.check);
    EXPECT_EQ(Events("cannon_reload").size(), 1u);
}

struct StrikeCase {
    const char* name;
    int id;
    engine::Vec2 drop;
    int walker;   // health left of the monster of row 2 under the drop
    int walker3;  // of the monster of row 3 beside it
    int boss;
};

class SkillStrikeTest : public SkillTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(SkillStrikeTest, BombsAndLightningHurtOnlyTheRowOfTheirTarget) {
    const StrikeCase& c = GetParam();
    Own(c.id, 1);
    Open({c.id});
    DragSlot(0, {c.drop});
    // Long enough for the strikes to deal their damage; the 0.5 s further down lets them run out.
    StepSeconds(0.2);
    // Health counts down from 1000. Two bombs of 50 leave the walker 900 and do not reach the
    // boss, while two lightnings of 30 run along the row and leave both at 940. On the boss a
    // single strike falls, leaving 950 for the bomb and 970 for the lightning. The monster of row
    // 3 keeps 1000 in every case.
    EXPECT_EQ(Get<game::MonterHealth>("Field/Walker").currentHealth, c.walker);
    EXPECT_EQ(Get<game::MonterHealth>("Field/Walker3").currentHealth, c.walker3);
    EXPECT_EQ(Get<game::MonterHealth>("Field/Boss").currentHealth, c.boss);
    StepSeconds(0.5);
    EXPECT_TRUE(Roots("Bomb").empty()) << "gone after their time";
    EXPECT_TRUE(Roots("Thunder").empty());
    EXPECT_EQ(Owned(c.id), 0);
}

// Each bomb deals 50 over 1.5 × 1.5 units, each lightning 30 along 8 units of its row.
INSTANTIATE_TEST_SUITE_P(
    Skill, SkillStrikeTest,
    ::testing::Values(StrikeCase{"bomb_monster", 5, at::kOnWalker, 900, 1000, 1000},
                      StrikeCase{"bomb_boss", 5, at::kOnBoss, 1000, 1000, 950},
                      StrikeCase{"lightning_monster", 6, at::kOnWalker, 940, 1000, 940},
                      StrikeCase{"lightning_boss", 6, at::kOnBoss, 970, 1000, 970}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the highlight ----------------------------------------------------------------------------

TEST_F(SkillTest, TheLatestTouchedPlantIsEnlargedAndTheOthersKeepTheirSize) {
    Own(0, 2);
    Open({0});
    const engine::Vec3 normalA{1.0f, 1.0f, 1.0f};
    const engine::Vec3 normalB = ScaleOf("Field/PlantB");
    ASSERT_TRUE(Near(normalB, {0.8f, 0.8f, 1.0f}));
    // 0.8 × 1.1 = 0.88, with z unchanged. Plant B's own scale is not 1, so the test notices if
    // enlarging or restoring used a fixed size instead of the plant's own.
    const engine::Vec3 enlargedB{0.88f, 0.88f, 1.0f};
    PressSlot(0);
    MoveTo(at::kOnA);
    // Kept through all the moves below, since they belong to one drag with one drag object. It is
    // not used after the release, which ends the drag.
    auto* drag = DragObject()->GetComponent<game::SkillItemDrag>();
    EXPECT_EQ(drag->targetObject.get(), &Find("Field/PlantA"));
    EXPECT_TRUE(Near(ScaleOf("Field/PlantA"), {1.1f, 1.1f, 1.0f}));

    // Touches both plants at once. A was already in contact, so B is the newer one and takes over
    // as target.
    MoveTo(at::kOnAB);
    EXPECT_EQ(drag->targetObject.get(), &Find("Field/PlantB")) << "the second one";
    EXPECT_TRUE(Near(ScaleOf("Field/PlantB"), enlargedB));
    EXPECT_TRUE(Near(ScaleOf("Field/PlantA"), normalA));
    // Asserted before indexing. The list holds the current contacts, oldest first, which is how A
    // can become the target again when B is left.
    ASSERT_EQ(drag->tempsObject.size(), 2u);
    EXPECT_EQ(drag->tempsObject[0].get(), &Find("Field/PlantA")) << "in contact order";

    // Enlarging happens on a new contact. A stayed in contact all the time, so it becomes the
    // target again at its normal size.
    MoveTo(at::kOnA);
    EXPECT_EQ(drag->targetObject.get(), &Find("Field/PlantA")) << "leaving B makes A the target";
    EXPECT_TRUE(Near(ScaleOf("Field/PlantA"), normalA)) << "without enlarging it";
    EXPECT_TRUE(Near(ScaleOf("Field/PlantB"), normalB)) << "B is back at its size";

    MoveTo(at::kOnNothing);
    EXPECT_FALSE(drag->targetObject) << "leaving both clears the target";
    EXPECT_TRUE(drag->tempsObject.empty());
    EXPECT_TRUE(Near(ScaleOf("Field/PlantA"), normalA));

    // The drag is still alive after its target was cleared, so a fresh contact must enlarge B and
    // the release must cast on it.
    MoveTo(at::kOnB);
    EXPECT_TRUE(Near(ScaleOf("Field/PlantB"), enlargedB));
    ReleaseAt(at::kOnB);
    Step();
    EXPECT_TRUE(Health("PlantB").hasSeld) << "cast on the target";
    EXPECT_TRUE(Near(ScaleOf("Field/PlantB"), normalB)) << "back at its size once the drag ends";
}

TEST_F(SkillTest, OnlyObjectsOfTheItemsLayerAreTouched) {
    Own(5, 1);
    Open({5});
    PressSlot(0);
    MoveTo(at::kOnA);
    auto* drag = DragObject()->GetComponent<game::SkillItemDrag>();
    EXPECT_TRUE(drag->tempsObject.empty()) << "the bomb looks for monsters";
    EXPECT_TRUE(Near(ScaleOf("Field/PlantA"), {1.0f, 1.0f, 1.0f}));
    // The same drag now finds a monster, which shows that the empty list over the plant came from
    // the layer and not from a drag that detects nothing.
    MoveTo(at::kOnWalker);
    EXPECT_EQ(drag->targetObject.get(), &Find("Field/Walker"));
    ReleaseAt(at::kOnWalker);
}

// --- the reload countdown -------------------------------------------------------------------

TEST_F(SkillTest, AfterACastTheSlotRefusesDragsUntilItsCountdownEnds) {
    Own(0, 5);
    Open({0});
    DragSlot(0, {at::kOnA});
    game::SkillItem& item = Item(0);
    // Read after the drag has finished; the later bounds on the reload time are measured from
    // here.
    const double castAt = world().time().time();
    ASSERT_TRUE(item.lockClick);
    EXPECT_FLOAT_EQ(item.time, 0.05f);
    ASSERT_EQ(Events("skill_lock").size(), 1u);

    StepSeconds(0.1);
    // The fill loses 0.05 / 5 = 0.01 for each 0.05 s of the reload time: 0.98 at 0.1 s and 0.97 at
    // 0.15 s.
    EXPECT_NEAR(item.Lock->fillAmount, 0.98f, 1e-4f) << "first tick at 0.1 s";
    StepSeconds(0.05);
    EXPECT_NEAR(item.Lock->fillAmount, 0.97f, 1e-4f);

    // A pause holds the countdown.
    world().time().SetTimeScale(0.0f);
    const float held = item.Lock->fillAmount;
    // These frames pass with the time scale at 0, so a countdown that counted frames or real time
    // would move the fill.
    Step(30);
    EXPECT_FLOAT_EQ(item.Lock->fillAmount, held);
    world().time().SetTimeScale(1.0f);

    // Drops the events of the first cast, so the refusal counted below belongs to the second drag.
    events.clear();
    DragSlot(0, {at::kOnB});
    EXPECT_FALSE(Health("PlantB").hasSeld) << "refused while reloading";
    ASSERT_EQ(Events("skill_refused").size(), 1u);
    EXPECT_EQ(Events("skill_refused")[0]["reason"], "reloading");
    // 5 - 1 = 4: the first cast used one item and the refused drag none.
    EXPECT_EQ(Owned(0), 4);

    // The limit of 10 s keeps the test from hanging if the slot stays locked; the upper bound
    // below then fails instead.
    while (item.lockClick && world().time().time() < castAt + 10.0) {
        Step();
    }
    const double unlockedAfter = world().time().time() - castAt;
    EXPECT_GT(unlockedAfter, 5.0) << "a little over the reload time";
    EXPECT_LT(unlockedAfter, 5.3);
    // The fill goes down in small float steps, so it is compared with a margin and not with
    // exactly 0.
    EXPECT_LE(item.Lock->fillAmount, 0.001f);
    EXPECT_EQ(Events("skill_unlock").size(), 1u);

    DragSlot(0, {at::kOnB});
    EXPECT_TRUE(Health("PlantB").hasSeld) << "the slot takes drags again";
    EXPECT_EQ(Owned(0), 3);
}

TEST_F(SkillTest, EachSlotHasItsOwnCountdown) {
    Own(0, 2);
    Own(5, 2);
    Open({0, 5});
    DragSlot(0, {at::kOnA});
    EXPECT_TRUE(Item(0).lockClick);
    EXPECT_FALSE(Item(1).lockClick);
    // Slot 0 is still counting down here, yet the drag from slot 1 must be accepted and lock that
    // slot too.
    DragSlot(1, {at::kOnWalker});
    EXPECT_TRUE(Item(1).lockClick);
    EXPECT_EQ(Owned(5), 1);
}

}  // namespace skill_cast_test
