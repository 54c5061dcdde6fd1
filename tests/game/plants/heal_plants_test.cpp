/*
 * Plays a plant's shield, damage, death, rebirth and timed buffs in a stepped world and holds each
 * against exact frame counts. The fixture plants one ArcherFlower of 100 health in a cell on row 2
 * and steps until it is active; the killing hit stores the current frame, and later checks step to
 * offsets from it. Results are read from the components' public fields, from the active flags of
 * named children and from recorded events such as plant_damage. Shield and buff behaviour runs
 * over tables of cases. Once the removal frame is reached, only the handle may be asked about the
 * plant.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/plants/ArcherFlower.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "plant_fixture.h"

namespace heal_plants_test {

using game::ArcherFlower;
using game::BasePlant;
using game::HealPlants;
using plant_testing::PlantTest;
using plant_testing::Record;

// Frames of 1/20 s: the death sequence's 0.1, 1.0 and 1.2 s waits are whole numbers of frames.
constexpr double kStep = 0.05;
// Rounds instead of truncating, because 0.05 has no exact binary form and a quotient just under a
// whole number would lose a frame: 1.1 s must give 22.
int FramesIn(double seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}
// From the killing hit.
const int kEffectFrame = FramesIn(0.1);
// Frame 22, after the waits of 0.1 and 1.0 s. The plant is either removed here or, with a ring,
// gets its rebirth effect.
const int kRemoveFrame = FramesIn(1.1);
// Frame 24: the plant is active and visible again, though not yet vulnerable.
const int kRebonFrame = FramesIn(1.2);
// Frame 48. Through frame 47 the reborn plant ignores hits; on 48 its health is full and isDead is
// cleared.
const int kProtectedUntil = FramesIn(2.4);

constexpr int kRow = 2;

class HealPlantsTest : public PlantTest {
  protected:
    HealPlantsTest() : PlantTest(kStep) {}

    // The cell has to exist before the plant, which is given it on planting. Everything else hangs
    // on the plant being active, so the set-up steps two frames and asserts that state.
    void SetUp() override {
        AddSoundPlayer();
        cell = &AddCell(kRow);
        plant = &Plant("templates/ArcherFlower.json", kRow, 1.0f, Record(100), cell);
        health = plant->GetComponent<HealPlants>();
        flower = plant->GetComponent<ArcherFlower>();
        Step(2);
        ASSERT_EQ(flower->state, BasePlant::State::Active);
        handle = plant;
    }

    // The name must exist among the template's children, since the result of Find is used
    // directly.
    engine::GameObject& Child(const std::string& name) {
        return plant->transform().Find(name)->gameObject();
    }
    int RowOf(const std::string& child) {
        return Child(child).GetComponent<game::BulletAutoDestroy>()->row;
    }
    bool FigureShown() { return Child("Figure").activeSelf(); }
    // Deals exactly the health that is left, so it kills only an unshielded, unprotected plant; a
    // shield would swallow the hit. The frame is stored last, and every StepToKillFrame call
    // counts from it, including after a second kill.
    void Kill() {
        health->TakenDamage(health->currentHealth);
        ASSERT_TRUE(health->isDead);
        killedAt = Frame();
    }
    // Steps until `frames` frames have passed since the killing hit.
    void StepToKillFrame(int frames) { Step(static_cast<int>(killedAt + frames - Frame())); }

    engine::GameObject* cell = nullptr;
    engine::GameObject* plant = nullptr;
    HealPlants* health = nullptr;
    ArcherFlower* flower = nullptr;
    // Turns false when the plant is destroyed. The raw pointers above do not, so a test that
    // passes the removal frame must look here.
    engine::Ref<engine::GameObject> handle;
    int64_t killedAt = 0;
};

// Hits are dealt in order to a plant with a fresh shield of 100; the remaining fields are the
// state expected after the last one.
struct ShieldCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters and digits.
    const char* name;
    std::vector<int> hits;
    int shield;
    // Doubles as the expected visibility of the shell child.
    bool hasSeld;
    int health;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failures in place of
// the raw bytes.
void PrintTo(const ShieldCase& c, std::ostream* os) {
    *os << c.name;
}

class HealPlantsShieldTest : public HealPlantsTest,
                             public ::testing::WithParamInterface<ShieldCase> {};

// A hit never splits between shield and health. With hits of 120 and 30, the first breaks the
// shield of 100 and its surplus of 20 is lost; the second takes health from 100 to 70.
TEST_P(HealPlantsShieldTest, ShieldTakesWholeHitsAndHealthOnlyWhatComesAfter) {
    const ShieldCase& c = GetParam();
    health->ReloadSeld();
    ASSERT_TRUE(Child("shell").activeSelf());
    EXPECT_EQ(RowOf("shell"), kRow) << "sorted for the plant's row";
    for (int hit : c.hits) {
        health->TakenDamage(hit);
    }
    EXPECT_EQ(health->currentSeld, c.shield);
    EXPECT_EQ(health->hasSeld, c.hasSeld);
    EXPECT_EQ(Child("shell").activeSelf(), c.hasSeld);
    EXPECT_EQ(health->currentHealth, c.health);
    EXPECT_FALSE(health->isDead) << "no death while shielded";
    // A hit is reported even when the shield absorbs all of it, so there is one event per hit, and
    // the last carries the final shield and health.
    const auto damages = Events("plant_damage");
    ASSERT_EQ(damages.size(), c.hits.size());
    EXPECT_EQ(damages.back()["shield"], c.shield);
    EXPECT_EQ(damages.back()["health"], c.health);
}

// The table stays above zero health, as the test expects a living plant: the harshest case deals
// 1000 to the shield, then 99 to health, and leaves 1.
INSTANTIATE_TEST_SUITE_P(
    HealPlantsShield, HealPlantsShieldTest,
    ::testing::Values(ShieldCase{"largerThanTheShield", {150}, 0, false, 100},
                      ShieldCase{"smallHit", {40}, 60, true, 100},
                      ShieldCase{"exactlyTheShield", {60, 40}, 0, false, 100},
                      ShieldCase{"afterTheShieldBroke", {120, 30}, 0, false, 70},
                      ShieldCase{"hugeHitThenHealth", {1000, 99}, 0, false, 1}),
    [](const ::testing::TestParamInfo<ShieldCase>& info) { return info.param.name; });

TEST_F(HealPlantsTest, ShieldGivenWhileUpIsRefilled) {
    health->ReloadSeld();
    health->TakenDamage(70);
    ASSERT_EQ(health->currentSeld, 30);
    // Sets the shield back to 100; it does not add to the 30 left, which would give 130.
    health->ReloadSeld();
    EXPECT_EQ(health->currentSeld, 100);
    EXPECT_TRUE(health->hasSeld);
}

// Pins the boundary: 60 + 39 leaves 1 and the plant lives, while one more point makes exactly 0
// and counts as death.
TEST_F(HealPlantsTest, HitOfExactlyTheRemainingHealthKills) {
    health->TakenDamage(60);
    health->TakenDamage(39);
    EXPECT_EQ(health->currentHealth, 1);
    EXPECT_FALSE(health->isDead);
    health->TakenDamage(1);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_TRUE(health->isDead);
    EXPECT_EQ(Events("plant_dead").size(), 1u);
}

TEST_F(HealPlantsTest, OverkillStopsAtZero) {
    // 250 against 100 health would give -150 without the clamp.
    health->TakenDamage(250);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_TRUE(health->isDead);
}

// Follows a death without a ring: figure hidden and sound played on frame 0, effect on frame 2,
// removal on frame 22. The later two are checked from both sides, absent one frame before and
// present on the frame itself.
TEST_F(HealPlantsTest, DeathHidesAtOnceMakesTheEffectAndFreesTheCellAtOnePointOne) {
    Kill();
    EXPECT_EQ(flower->state, BasePlant::State::Death) << "\"DeadthState\" at once";
    EXPECT_FALSE(FigureShown());
    const auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "sounds/effect3.wav") << "the plant death sound";

    StepToKillFrame(kEffectFrame - 1);
    EXPECT_TRUE(Roots("DeadEffect").empty());
    Step();
    const auto effects = Roots("DeadEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().position().x, plant->transform().position().x);
    EXPECT_EQ(effects[0]->transform().position().y, plant->transform().position().y);
    EXPECT_EQ(effects[0]->GetComponent<game::BulletAutoDestroy>()->row, kRow);

    StepToKillFrame(kRemoveFrame - 1);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(cell->GetComponent<game::Cell>()->HasPlant());
    Step();
    EXPECT_FALSE(handle) << "removed at 1.1 s";
    EXPECT_FALSE(cell->GetComponent<game::Cell>()->HasPlant()) << "free for a new plant";
    EXPECT_TRUE(Roots("RebonEffect").empty());
    EXPECT_TRUE(Events("plant_rebirth").empty());
    EXPECT_FALSE(t.log.Contains("has no receiver"));
}

// Hits once on each of 21 frames and stops one short of the removal on frame 22, because the
// health component would be gone after that.
TEST_F(HealPlantsTest, HitsWhileDyingChangeNothing) {
    Kill();
    // Counted after the kill, so the killing hit's own event is already included.
    const size_t damages = Events("plant_damage").size();
    for (int i = 0; i < kRemoveFrame - 1; ++i) {
        health->TakenDamage(5);
        Step();
    }
    // The reload does fill the shield to 100, but the hit of 5 that follows is ignored before it
    // reaches either shield or health.
    health->ReloadSeld();
    health->TakenDamage(5);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_EQ(health->currentSeld, 100) << "a shield given while dying is not worn";
    EXPECT_EQ(Events("plant_damage").size(), damages);
    EXPECT_EQ(Events("plant_dead").size(), 1u);
}

// Follows a death with a ring: the rebirth effect replaces the removal on frame 22, the plant is
// active on 24, and on 48 the ring is spent and health returns. Active state and being open to
// damage are thus 24 frames apart.
TEST_F(HealPlantsTest, RingMakesARebirthAtFullHealthThatIsProtectedUntilTwoPointFour) {
    health->CreateRingRebon();
    EXPECT_TRUE(Child("ring").activeSelf());
    EXPECT_EQ(RowOf("ring"), kRow);
    Kill();
    EXPECT_FALSE(Child("ring").activeSelf()) << "hidden from the moment of death";

    StepToKillFrame(kRemoveFrame - 1);
    EXPECT_TRUE(Roots("RebonEffect").empty());
    Step();
    ASSERT_TRUE(handle) << "not removed";
    const auto effects = Roots("RebonEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetComponent<game::BulletAutoDestroy>()->row, kRow);
    EXPECT_TRUE(cell->GetComponent<game::Cell>()->HasPlant());

    StepToKillFrame(kRebonFrame - 1);
    EXPECT_EQ(flower->state, BasePlant::State::Death);
    Step();
    EXPECT_EQ(flower->state, BasePlant::State::Active) << "\"RebonState\" at 1.2 s";
    EXPECT_TRUE(FigureShown());
    EXPECT_EQ(Child("Figure").GetComponent<engine::SkeletonAnimation>()->CurrentAnimationName(0),
              "idle");
    ASSERT_EQ(FramesOf("plant_rebirth").size(), 1u);
    EXPECT_EQ(FramesOf("plant_rebirth")[0], killedAt + kRebonFrame);

    // On frame 47 health is still 0 although the plant has been active since 24, so health alone
    // does not tell whether a plant is dying.
    StepToKillFrame(kProtectedUntil - 1);
    health->TakenDamage(10);
    EXPECT_EQ(health->currentHealth, 0) << "still protected";
    EXPECT_TRUE(health->hasRebon) << "the ring is used up only at the end";
    Step();
    EXPECT_FALSE(health->isDead);
    EXPECT_FALSE(health->hasRebon);
    EXPECT_EQ(health->currentHealth, 100);
    health->TakenDamage(10);
    EXPECT_EQ(health->currentHealth, 90);

    // Without a ring now, the next death removes it.
    Kill();
    // The second kill has moved the stored frame, so these 22 frames count from the new death.
    StepToKillFrame(kRemoveFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Events("sound").size(), 2u);
}

// The ring is looked for at 1.1 s, not at the moment of death, so one given on frame 20 still
// saves the plant.
TEST_F(HealPlantsTest, RingGivenToADyingPlantBeforeOnePointOneMakesItReborn) {
    Kill();
    StepToKillFrame(kRemoveFrame - 2);
    health->CreateRingRebon();
    StepToKillFrame(kRebonFrame);
    ASSERT_TRUE(handle);
    EXPECT_EQ(flower->state, BasePlant::State::Active);
    EXPECT_EQ(Roots("RebonEffect").size(), 1u);
}

// Planted with no cell, so its removal has none to free. The hit lands before any frame is
// stepped, which makes kRemoveFrame steps end exactly on the removal.
TEST_F(HealPlantsTest, PlantWithoutACellIsRemovedLeavingCellsAlone) {
    engine::GameObject& lone = Plant("templates/ArcherFlower.json", 1, 3.0f);
    engine::Ref<engine::GameObject> loneHandle(&lone);
    lone.GetComponent<HealPlants>()->TakenDamage(100);
    Step(kRemoveFrame);
    EXPECT_FALSE(loneHandle);
    EXPECT_TRUE(cell->GetComponent<game::Cell>()->HasPlant()) << "another plant's cell";
    EXPECT_TRUE(handle);
}

// A plant whose kind has no handler for the death and rebirth messages must still run the whole
// sequence. Its record of 50 also shows that rebirth restores the plant's own maximum and not a
// fixed 100.
TEST_F(HealPlantsTest, PlantKindWithoutReceiversDiesAndIsRebornSilently) {
    engine::GameObject& hedge = Plant("templates/Hedge.json", 4, 3.0f, Record(50));
    auto* hedgeHealth = hedge.GetComponent<HealPlants>();
    hedgeHealth->CreateRingRebon();
    hedgeHealth->TakenDamage(50);
    Step(kProtectedUntil);
    EXPECT_FALSE(hedgeHealth->isDead);
    EXPECT_EQ(hedgeHealth->currentHealth, 50);
    EXPECT_FALSE(t.log.Contains("has no receiver")) << "the messages need no receiver";
    EXPECT_EQ(Events("plant_rebirth").size(), 1u);
}

TEST_F(HealPlantsTest, ChildrenLeftUnnamedAreFoundByName) {
    engine::GameObject& other = Plant("templates/ChildrenByName.json", 0, 3.0f);
    auto* otherHealth = other.GetComponent<HealPlants>();
    otherHealth->ReloadSeld();
    otherHealth->CreateRingRebon();
    otherHealth->BuffPower();
    otherHealth->BuffSpeed();
    // One child for each of the four calls above, in the same order.
    for (const char* name : {"shell", "ring", "powerEffect", "speedEffect"}) {
        EXPECT_TRUE(other.transform().Find(name)->gameObject().activeSelf()) << name;
    }
}

// One buff kind: how to cast it, the value it changes and the aura it shows.
struct BuffCase {
    const char* name;
    void (HealPlants::*cast)();
    // The member holding the buff's duration, so one test body can check either kind.
    float HealPlants::*seconds;
    // Reads the buffed value, and also serves to tell the two kinds apart: SetUp and the
    // base-writing test compare it with DamageOf to pick the setter.
    float (*value)(const BasePlant&);
    float base;
    // May lie below the base: power raises damage from 15 to 22, while speed shortens the reload
    // from 3 to 2.
    float buffed;
    const char* aura;
    const char* kind;
};
void PrintTo(const BuffCase& c, std::ostream* os) {
    *os << c.name;
}

// Converted to float so that both readers share one signature. Whole numbers this small are exact
// in a float, so plain equality works on them.
float DamageOf(const BasePlant& plant) {
    return static_cast<float>(plant.DamagePerShoot());
}
float ReloadOf(const BasePlant& plant) {
    return plant.TimeReload();
}

class HealPlantsBuffTest : public HealPlantsTest, public ::testing::WithParamInterface<BuffCase> {
  protected:
    void SetUp() override {
        // Must run first, as it creates the flower whose base value is written below.
        HealPlantsTest::SetUp();
        const BuffCase& c = GetParam();
        if (c.value == &DamageOf) {
            flower->SetDamagePerShootBase(static_cast<int32_t>(c.base));
        } else {
            flower->SetTimeReloadBase(c.base);
        }
    }
    float Value() { return GetParam().value(*flower); }
    bool AuraShown() { return Child(GetParam().aura).activeSelf(); }
};

// The first cast is on frame 0 and the second on frame 100. The first one's end would fall on
// frame 200, yet the value must hold through 299 and drop on 300.
TEST_P(HealPlantsBuffTest, CastAgainWhileRunningRestartsTheFullTimeWithoutStacking) {
    const BuffCase& c = GetParam();
    EXPECT_FLOAT_EQ(health->*c.seconds, 10.0f) << "field default";
    std::invoke(c.cast, *health);
    EXPECT_EQ(Value(), c.buffed);
    EXPECT_TRUE(AuraShown());
    EXPECT_EQ(RowOf(c.aura), kRow);

    const int recast = FramesIn(5.0);
    for (int i = 0; i < recast; ++i) {
        Step();
        ASSERT_EQ(Value(), c.buffed) << "frame " << i;
    }
    std::invoke(c.cast, *health);
    // The first cast's end, 10 s after it, does not end the buff.
    for (int i = 0; i < FramesIn(10.0) - 1; ++i) {
        Step();
        ASSERT_EQ(Value(), c.buffed) << "frame " << recast + i;
        ASSERT_TRUE(AuraShown());
    }
    Step();
    EXPECT_EQ(Value(), c.base) << "ends 15 s after the first cast";
    EXPECT_FALSE(AuraShown());

    const auto buffs = Events("buff");
    ASSERT_EQ(buffs.size(), 2u);
    // Both casts report the same value, so the second starts from the base and not from the
    // already buffed number.
    for (const auto& b : buffs) {
        EXPECT_EQ(b["kind"], c.kind);
        EXPECT_FLOAT_EQ(b["value"].get<float>(), c.buffed);
        EXPECT_FLOAT_EQ(b["seconds"].get<float>(), 10.0f);
    }
}

// Cast and kill share a frame, so one count serves both: 48 frames to the end of protection, then
// 152 more to the buff's end at 200.
TEST_P(HealPlantsBuffTest, RunsThroughDeathAndRebirth) {
    const BuffCase& c = GetParam();
    health->CreateRingRebon();
    std::invoke(c.cast, *health);
    Kill();
    StepToKillFrame(kProtectedUntil);
    EXPECT_EQ(Value(), c.buffed);
    Step(FramesIn(10.0) - kProtectedUntil);
    EXPECT_EQ(Value(), c.base);
}

// A new base replaces the buffed value at once. The checks fall 101 and 201 frames after the cast,
// one inside the 200 frames of the buff and one just past its end.
TEST_P(HealPlantsBuffTest, BaseWrittenDuringTheBuffHoldsAndIsWhatTheEndRestores) {
    const BuffCase& c = GetParam();
    std::invoke(c.cast, *health);
    Step();
    if (c.value == &DamageOf) {
        flower->SetDamagePerShootBase(40);
    } else {
        flower->SetTimeReloadBase(4.0f);
    }
    const float written = Value();
    Step(FramesIn(5.0));
    EXPECT_EQ(Value(), written) << "the running buff does not come back";
    Step(FramesIn(5.0));
    EXPECT_EQ(Value(), written) << "restored from the new base";
}

INSTANTIATE_TEST_SUITE_P(
    HealPlantsBuff, HealPlantsBuffTest,
    ::testing::Values(BuffCase{"power", &HealPlants::BuffPower, &HealPlants::timePower, &DamageOf,
                               15.0f, 22.0f, "powerEffect", "power"},
                      BuffCase{"speed", &HealPlants::BuffSpeed, &HealPlants::timeSpeed, &ReloadOf,
                               3.0f, 2.0f, "speedEffect", "speed"}),
    [](const ::testing::TestParamInfo<BuffCase>& info) { return info.param.name; });

// The running battle counts a plant as lost when it is removed; a rebirth by the ring is none.
TEST_F(HealPlantsTest, OnlyARemovalTellsTheRunningBattleAPlantWasLost) {
    auto& battle = *world().CreateObject("Battle").AddComponent<game::GameManager>();
    health->CreateRingRebon();
    Kill();
    StepToKillFrame(kProtectedUntil);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(battle.starRecord.plantLost) << "reborn by its ring";

    Kill();
    // The first death spent the ring on frame 48, so this one ends in removal, and the loss is
    // recorded then and not at the killing hit.
    StepToKillFrame(kRemoveFrame - 1);
    EXPECT_FALSE(battle.starRecord.plantLost) << "still dying";
    StepToKillFrame(kRemoveFrame);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(battle.starRecord.plantLost);
    EXPECT_FALSE(battle.starRecord.cannonFired);
}

}  // namespace heal_plants_test
