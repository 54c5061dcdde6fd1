/*
 * Checks six shooting plants against one set of expectations, on a fixture that steps a small game
 * world in fixed frames of 1/8 s. The typed suite runs once per plant class and takes the
 * differences between the classes from a traits struct, so a test body holds just the shared rule.
 * A typical test adds monsters, plants at a known frame, steps an exact number of frames, then
 * reads the recorded events, the component's fields and the objects that were made. Since results
 * are compared to the frame, the order of adding, planting and stepping is part of each test. A
 * small untyped suite at the end covers a projectile that cannot take its row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "game/plants/ArcherFlower.h"
#include "game/plants/BazokaSprout.h"
#include "game/plants/BellFlower.h"
#include "game/plants/BowGunFlower.h"
#include "game/plants/DefFlower.h"
#include "game/plants/RoseGunner.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/BulletBase.h"
#include "plant_fixture.h"

namespace shooter_test {

using game::BasePlant;
using game::HealPlants;
using plant_testing::kAttackSeconds;
using plant_testing::kLineY;
using plant_testing::kStartX;
using plant_testing::PlantTest;
using plant_testing::Record;
using plant_testing::RowY;
using State = BasePlant::State;

// Frames of 1/8 s: the attack animation of 1.25 s is 10 frames, and the timers, which add the
// frame time, reach a reload time of a multiple of 1/8 s exactly.
constexpr double kStep = 0.125;
// The attack animation in frames: 1.25 / 0.125 = 10. It has to change together with the frame
// length or the animation's length.
constexpr int kAttackFrames = 10;
int FramesIn(double seconds) {
    // Rounds to the nearest frame, since a product such as 1.25 × 0.7 in floating point may land
    // just under a whole number of frames, and a plain cast would then lose one.
    return static_cast<int>(std::lround(seconds / kStep));
}

constexpr float kPlantX = 1.0f;
// Two units in front of the plant, which is within the reach of its line and, where a test adds a
// lawn, level with that lawn's right edge.
constexpr float kInRange = kPlantX + 2.0f;

// What tells the members apart.
template <class T>
struct Kind;
// The values are expectations written out by hand, not read from the plant. A change to a plant's
// release share or start wait in its class or template must be repeated here. With 0.7 the release
// is due 0.875 s into the attack, which is 7 frames.
template <>
struct Kind<game::ArcherFlower> {
    static constexpr const char* kName = "ArcherFlower";
    static constexpr float kRelease = 0.7f;
    static constexpr int kStartFrames = 1;  // a wait of 0 still ends only in the next frame
    static constexpr bool kRowSearch = true;
    static constexpr bool kProjectile = true;
};
// The one kind with a real start-up wait: 2 / 0.125 = 16 frames before it becomes active. Tests
// therefore count from kStartFrames instead of assuming the first frame.
template <>
struct Kind<game::BazokaSprout> {
    static constexpr const char* kName = "BazokaSprout";
    static constexpr float kRelease = 0.4f;
    static constexpr int kStartFrames = 16;  // 2 s
    static constexpr bool kRowSearch = false;
    static constexpr bool kProjectile = true;
};
template <>
struct Kind<game::BellFlower> {
    static constexpr const char* kName = "BellFlower";
    static constexpr float kRelease = 0.4f;
    static constexpr int kStartFrames = 1;
    static constexpr bool kRowSearch = false;
    static constexpr bool kProjectile = true;
};
template <>
struct Kind<game::BowGunFlower> {
    static constexpr const char* kName = "BowGunFlower";
    static constexpr float kRelease = 0.7f;
    static constexpr int kStartFrames = 1;
    static constexpr bool kRowSearch = false;
    static constexpr bool kProjectile = true;
};
// The one kind without a projectile. Tests branch on kProjectile to look for a "Puff" that carries
// the damage itself, in place of a "Bullet" with a separate flash.
template <>
struct Kind<game::DefFlower> {
    static constexpr const char* kName = "DefFlower";
    static constexpr float kRelease = 0.7f;
    static constexpr int kStartFrames = 1;
    static constexpr bool kRowSearch = false;
    static constexpr bool kProjectile = false;  // its puff is the impact
};
// The earliest release: 1.25 × 0.1 = 0.125 s, a single frame after the attack starts.
template <>
struct Kind<game::RoseGunner> {
    static constexpr const char* kName = "RoseGunner";
    static constexpr float kRelease = 0.1f;
    static constexpr int kStartFrames = 1;
    static constexpr bool kRowSearch = false;
    static constexpr bool kProjectile = true;
};

// Base of the typed tests. Because it depends on T, the test bodies must reach its members through
// this->.
template <class T>
class ShooterKindTest : public PlantTest {
  protected:
    using K = Kind<T>;
    // From the start of an attack to its release.
    static int ReleaseFrames() {
        // Shares of 0.7, 0.4 and 0.1 give 7, 4 and 1 frames. The lower bound of 1 states that a
        // release comes no earlier than the frame after the attack's start, however small the
        // share.
        return std::max(1, FramesIn(static_cast<double>(kAttackSeconds * K::kRelease)));
    }

    ShooterKindTest() : PlantTest(kStep) {}

    // Plants from the template named after the kind, at the common x. The record goes in with the
    // planting because the plant reads its reload time from it when it is set up.
    engine::GameObject& PlantAt(int row, const game::DataPlants::Plant& record = Record()) {
        engine::GameObject& plant =
            Plant(std::string("templates/") + K::kName + ".json", row, kPlantX, record);
        // Planting takes no step, so this is the frame from which the start wait counts. A later
        // call overwrites it; tests with several plants can still use it as long as they plant
        // them without stepping in between.
        activatedAt = Frame();
        return plant;
    }
    static T& Shooter(engine::GameObject& plant) { return *plant.GetComponent<T>(); }
    static HealPlants& Health(engine::GameObject& plant) {
        return *plant.GetComponent<HealPlants>();
    }
    static std::string Animation(engine::GameObject& plant) {
        return plant.transform()
            .Find("Figure")
            ->gameObject()
            .GetComponent<engine::SkeletonAnimation>()
            ->CurrentAnimationName(0);
    }
    // Steps to the frame of the first attack of a plant that saw a monster from the start.
    void StepToFirstAttack() {
        // The plant turns active after kStartFrames and attacks one frame later, so right after
        // planting this is 2 steps, or 17 for BazokaSprout. Counting from activatedAt keeps it
        // right if the test has already stepped a little. The monster must be in place before the
        // call.
        Step(static_cast<int>(activatedAt + K::kStartFrames + 1 - Frame()));
        // A fatal assertion in a helper leaves the helper only; the calling test goes on.
        ASSERT_EQ(this->Events("plant_attack").size(), 1u);
    }
    // Frame numbers of one row's events, in the order they were recorded, so that neighbouring
    // entries can be subtracted to get intervals.
    std::vector<int64_t> FramesInRow(const std::string& ev, int row) const {
        std::vector<int64_t> frames;
        for (const auto& e : Events(ev)) {
            if (e["row"] == row) {
                frames.push_back(e["frame"].get<int64_t>());
            }
        }
        return frames;
    }
    // What the release made: the projectile (or, for the puff plant, the impact) and the flash.
    engine::GameObject* Released() {
        // Null stands for none as well as for more than one, so a non-null result also proves that
        // the release made exactly one object.
        const auto made = Roots(K::kProjectile ? "Bullet" : "Puff");
        return made.size() == 1 ? made[0] : nullptr;
    }
    // Returns -1 when there is no single released object. No test expects that damage, so the
    // comparison fails with a readable value instead of following a null pointer.
    int ReleasedDamage() {
        engine::GameObject* made = Released();
        if (made == nullptr) {
            return -1;
        }
        // The choice is made at compile time from the kind, as the damage sits in a different
        // component for the puff than for a projectile.
        if constexpr (K::kProjectile) {
            return made->GetComponent<game::BulletBase>()->damage;
        } else {
            return made->GetComponent<game::BulletAutoDestroy>()->damage;
        }
    }

    // Frame of the latest PlantAt call; the expected attack frames are computed from it.
    int64_t activatedAt = 0;
};

// GoogleTest calls GetName for each type to label the suite's instances, so a failure reads
// ShooterKindTest/BellFlower instead of a bare index. The index argument is not needed.
struct KindNames {
    template <class T>
    static std::string GetName(int) {
        return Kind<T>::kName;
    }
};

using ShooterKinds = ::testing::Types<game::ArcherFlower, game::BazokaSprout, game::BellFlower,
                                      game::BowGunFlower, game::DefFlower, game::RoseGunner>;
// Instantiates every TYPED_TEST below once per listed type. A new plant needs a Kind
// specialization as well as a place in the list, or the suite does not compile.
TYPED_TEST_SUITE(ShooterKindTest, ShooterKinds, KindNames);

TYPED_TEST(ShooterKindTest, SetUpReadsTheAttackAnimationAndStartsWithAFullTimer) {
    using K = Kind<TypeParam>;
    // A reload of 0.75 s differs from the values the other tests use, so the timer check below can
    // only pass if the record's value has reached the plant.
    engine::GameObject& plant = this->PlantAt(2, Record(100, 20, 0.75f));
    const TypeParam& shooter = this->Shooter(plant);
    EXPECT_FLOAT_EQ(shooter.timeAttack, kAttackSeconds);
    EXPECT_FLOAT_EQ(shooter.timeBullet, kAttackSeconds * K::kRelease);
    EXPECT_FLOAT_EQ(shooter.timer, 0.75f) << "the record's reload, written before activation";
    EXPECT_FLOAT_EQ(shooter.timeSuper, 5.0f);
    EXPECT_FLOAT_EQ(shooter.timeReloadSuper, 0.5f);
    EXPECT_FALSE(shooter.check);
    EXPECT_EQ(shooter.state, State::None);
    // No step at all for a kStartFrames of 1; for BazokaSprout 15 frames, or 1.875 s of its 2 s.
    // One more frame must then bring the change, which pins the wait from both sides.
    this->Step(K::kStartFrames - 1);
    EXPECT_EQ(shooter.state, State::None) << "still in the start-up wait";
    this->Step();
    EXPECT_EQ(shooter.state, State::Active);
}

TYPED_TEST(ShooterKindTest, MonsterInRangeIsAttackedInTheFirstFrameAfterTheStartWait) {
    using K = Kind<TypeParam>;
    // The monster is there before the plant, so only the start wait can delay the attack.
    this->AddMonster(2, kInRange);
    engine::GameObject& plant = this->PlantAt(2);
    this->Step(K::kStartFrames);
    EXPECT_TRUE(this->Events("plant_attack").empty());
    this->Step();
    const auto attacks = this->Events("plant_attack");
    ASSERT_EQ(attacks.size(), 1u);
    // The template keyword is required because the expression depends on the test's type
    // parameter; without it the < would be parsed as a comparison.
    EXPECT_EQ(attacks[0]["frame"].template get<int64_t>(), this->activatedAt + K::kStartFrames + 1);
    EXPECT_EQ(attacks[0]["name"], K::kName);
    EXPECT_EQ(attacks[0]["row"], 2);
    EXPECT_TRUE(this->Shooter(plant).check);
    EXPECT_EQ(this->Animation(plant), "attack");
}

TYPED_TEST(ShooterKindTest, AttacksComeEveryAttackAnimationPlusReload) {
    using K = Kind<TypeParam>;
    // One plant per row, each with a monster in range and its own reload time.
    const std::vector<float> reloads = {0.0f, 0.5f, 1.0f};
    std::vector<engine::GameObject*> plants;
    for (int row = 0; row < 3; ++row) {
        this->AddMonster(row, kInRange);
        plants.push_back(&this->PlantAt(row, Record(100, 20, reloads[row])));
    }
    // Enough for the slowest row: with a reload of 1 s its attacks come 18 frames apart, at 1, 19,
    // 37 and 55 frames after the start wait.
    this->Step(K::kStartFrames + 60);
    for (int row = 0; row < 3; ++row) {
        const std::vector<int64_t> attacks = this->FramesInRow("plant_attack", row);
        const std::vector<int64_t> releases = this->FramesInRow("projectile_release", row);
        ASSERT_GE(attacks.size(), 3u) << "row " << row;
        // The reload counts from the end of the attack animation, and the timer reaching the
        // reload time (not passing it) is enough; a reload of 0 still waits for the next frame.
        const int interval = kAttackFrames + std::max(1, FramesIn(reloads[row]));
        // For the three reload times the interval is 10 + 1 = 11, 10 + 4 = 14 and 10 + 8 = 18
        // frames.
        for (size_t k = 1; k < attacks.size(); ++k) {
            EXPECT_EQ(attacks[k] - attacks[k - 1], interval) << "row " << row << ", attack " << k;
        }
        // The last attack may have begun so late that its release still lies ahead. In row 2 it
        // starts at frame 55 after the wait, and a release 7 frames later falls beyond the 60
        // stepped. It is therefore left out here and in the loop.
        ASSERT_GE(releases.size(), attacks.size() - 1);
        for (size_t k = 0; k + 1 < attacks.size(); ++k) {
            EXPECT_EQ(releases[k] - attacks[k], this->ReleaseFrames()) << "row " << row;
        }
    }
    // Between two attacks the figure is back to idle.
    const std::vector<int64_t> attacks = this->FramesInRow("plant_attack", 2);
    // Moves to the frame in which the last attack's animation ends, 5 more steps for this row. Row
    // 2 is used because its long reload leaves the figure idle for a while, and the timer restarts
    // from 0 in this very frame.
    this->Step(static_cast<int>(attacks.back() + kAttackFrames - this->Frame()));
    EXPECT_EQ(this->Animation(*plants[2]), "idle");
    EXPECT_FALSE(this->Shooter(*plants[2]).check);
    EXPECT_FLOAT_EQ(this->Shooter(*plants[2]).timer, 0.0f);
}

TYPED_TEST(ShooterKindTest, ReleaseHandsOverRowAndDamageAtTheStart) {
    using K = Kind<TypeParam>;
    this->AddMonster(3, kInRange);
    this->PlantAt(3, Record(100, 17, 0.5f));
    this->StepToFirstAttack();
    // Stops one frame short of the release, which means no step for RoseGunner and 6 for a share
    // of 0.7. The single step that follows must make the object.
    this->Step(this->ReleaseFrames() - 1);
    EXPECT_EQ(this->Released(), nullptr) << "not before the release time";
    this->Step();
    engine::GameObject* made = this->Released();
    ASSERT_NE(made, nullptr);
    const float y = RowY(3) + kLineY;
    // The flash sits 0.2 behind the point where the projectile starts. For DefFlower the same
    // point is where the puff appears.
    const engine::Vec3 flashAt{kPlantX + kStartX - 0.2f, y, 0.0f};
    EXPECT_EQ(this->ReleasedDamage(), 17);
    if constexpr (K::kProjectile) {
        EXPECT_EQ(made->GetComponent<game::BulletBase>()->row, 3);
        EXPECT_FLOAT_EQ(made->transform().position().x, kPlantX + kStartX);
        EXPECT_FLOAT_EQ(made->transform().position().y, y);
        const auto flashes = this->Roots("Muzzle");
        ASSERT_EQ(flashes.size(), 1u);
        const auto& flash = *flashes[0]->template GetComponent<game::BulletAutoDestroy>();
        EXPECT_EQ(flash.row, 3);
        // The plant's damage of 17 goes to the projectile alone. If the flash received it too, one
        // shot would carry its damage in two objects.
        EXPECT_EQ(flash.damage, 1) << "the flash keeps its template's damage";
        EXPECT_FLOAT_EQ(flashes[0]->transform().position().x, flashAt.x);
        EXPECT_FLOAT_EQ(flashes[0]->transform().position().y, flashAt.y);
    } else {
        EXPECT_TRUE(this->Roots("Bullet").empty()) << "no projectile";
        EXPECT_EQ(made->GetComponent<game::BulletAutoDestroy>()->row, 3);
        EXPECT_FLOAT_EQ(made->transform().position().x, flashAt.x);
        EXPECT_FLOAT_EQ(made->transform().position().y, flashAt.y);
    }
    const auto releases = this->Events("projectile_release");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0]["row"], 3);
    EXPECT_EQ(releases[0]["damage"], 17);
    // Both the row and the damage are handed over as messages, and a message nobody takes is
    // logged. A clean log shows that the objects made here accept what they are sent.
    EXPECT_FALSE(this->t.log.Contains("has no receiver"));
}

TYPED_TEST(ShooterKindTest, SearchesItsLineByTheMembersRule) {
    using K = Kind<TypeParam>;
    // Row 0: a monster of row 3 whose collider crosses row 0's line.
    this->AddMonster(3, kInRange, RowY(0));
    // Row 1: an untagged collider on the monsters' layer in front of a monster of the row.
    this->AddMonster(1, kPlantX + 1.5f, RowY(1), "Untagged");
    // In this row the untagged collider is the nearer one, 1.5 in front of the plant against 3.0.
    // A plain first-hit search stops at it, while the row search goes on to the real monster.
    this->AddMonster(1, kPlantX + 3.0f);
    // Row 2: a monster just beyond the end of the line.
    this->AddMonster(2, kPlantX + kStartX + plant_testing::kRange + 0.5f);
    // Row 3: a monster of the row in range.
    this->AddMonster(3, kInRange);
    // The four plants are set down without a step in between, so one run of frames covers their
    // start waits together.
    for (int row = 0; row < 4; ++row) {
        this->PlantAt(row);
    }
    this->Step(K::kStartFrames + 12);
    // ArcherFlower must not attack here, so its list is empty. The other kinds go by the first
    // collider hit and do attack the monster of row 3.
    EXPECT_EQ(this->FramesInRow("plant_attack", 0).empty(), K::kRowSearch)
        << "only the row search ignores another row's monster";
    // The opposite outcome: ArcherFlower attacks, and the others are blocked by the untagged
    // collider.
    EXPECT_EQ(this->FramesInRow("plant_attack", 1).empty(), !K::kRowSearch)
        << "only the row search looks past a collider without the tag";
    EXPECT_TRUE(this->FramesInRow("plant_attack", 2).empty()) << "out of range";
    EXPECT_FALSE(this->FramesInRow("plant_attack", 3).empty());
}

// The lawn ends inside every line's reach; a plant looks 0.3 past its edge.
constexpr float kLawnEdge = kPlantX + 2.0f;
// With the plant at 1.0 the lawn ends at 3.0 and sight at 3.3. A monster counts as seen by its
// front edge, so the tests place its centre half a width further right.
constexpr float kSightLimit = kLawnEdge + 0.3f;
constexpr float kMonsterHalfWidth = 0.3f;  // the fixture monster's box is 0.6 wide

TYPED_TEST(ShooterKindTest, SeesAMonsterOnlyOnceItStepsOntoTheLawn) {
    using K = Kind<TypeParam>;
    // Confirms the edge first, since the distances below mean nothing if the lawn reports another
    // one. The fronts then lie at 3.4 in row 0, out of sight, and at 3.2 in row 1, in sight.
    ASSERT_FLOAT_EQ(this->AddLawn(kLawnEdge).LawnRightEdge(), kLawnEdge);
    // Row 0: a monster whose front is just past the sight limit, well inside the line.
    engine::GameObject& waiting = this->AddMonster(0, kSightLimit + kMonsterHalfWidth + 0.1f);
    // Row 1: one whose front has crossed it.
    this->AddMonster(1, kSightLimit + kMonsterHalfWidth - 0.1f);
    // Row 2: a plant standing past the limit sees no further than just past its start, not a
    // monster a cell in front of it.
    this->AddMonster(2, kSightLimit + 2.0f);
    this->PlantAt(0);
    this->PlantAt(1);
    // Uses the fixture's Plant directly because PlantAt places at kPlantX, and this plant has to
    // stand at 3.8, beyond the limit.
    this->Plant(std::string("templates/") + K::kName + ".json", 2, kSightLimit + 0.5f);
    this->Step(K::kStartFrames + 4);
    EXPECT_TRUE(this->FramesInRow("plant_attack", 0).empty()) << "still beyond the lawn";
    EXPECT_EQ(this->FramesInRow("plant_attack", 1).size(), 1u) << "on the lawn";
    EXPECT_TRUE(this->FramesInRow("plant_attack", 2).empty());
    // The waiting monster walks on by 0.2 and is seen once the physics has it there.
    waiting.transform().SetPosition(waiting.transform().position() - engine::Vec3{0.2f, 0, 0});
    // The move brings the front from 3.4 to 3.2, inside the limit. A search made before the
    // physics has taken over the new position would still miss it, hence two frames.
    this->Step(2);
    EXPECT_EQ(this->FramesInRow("plant_attack", 0).size(), 1u);
}

TYPED_TEST(ShooterKindTest, APlantOfTheLastColumnSeesTheMonsterThatStrikesIt) {
    using K = Kind<TypeParam>;
    this->AddLawn(kLawnEdge);
    // The plants stand in the last cells with their line's start already past the limit.
    constexpr float kLastCellX = kSightLimit - kStartX + 0.05f;
    // Comes to 3.35, which is 0.05 past the limit, so cutting the line at the limit would leave it
    // no length at all. The monster of row 2 spans 3.25 to 3.85 and covers the start; the one of
    // row 3 begins at 3.85.
    constexpr float kStart = kLastCellX + kStartX;
    // Row 2: a monster striking the plant, its body over the start of the plant's line.
    this->AddMonster(2, kStart + 0.2f);
    // Row 3: one a cell further on, still off the lawn.
    this->AddMonster(3, kStart + kMonsterHalfWidth + 0.5f);
    this->Plant(std::string("templates/") + K::kName + ".json", 2, kLastCellX);
    this->Plant(std::string("templates/") + K::kName + ".json", 3, kLastCellX);
    this->Step(K::kStartFrames + 4);
    EXPECT_EQ(this->FramesInRow("plant_attack", 2).size(), 1u) << "it shoots back";
    EXPECT_TRUE(this->FramesInRow("plant_attack", 3).empty()) << "not yet on the lawn";
}

TYPED_TEST(ShooterKindTest, DeathDuringAnAttackStillReleasesIt) {
    this->AddMonster(2, kInRange);
    engine::GameObject& plant = this->PlantAt(2);
    this->StepToFirstAttack();
    // Far more than the plant's health, and dealt after the attack has begun but before its
    // release. The release already under way must outlive both the state change and the hiding of
    // the figure.
    this->Health(plant).TakenDamage(1000);
    ASSERT_EQ(this->Shooter(plant).state, State::Death);
    EXPECT_FALSE(plant.transform().Find("Figure")->gameObject().activeSelf());
    this->Step(this->ReleaseFrames());
    EXPECT_NE(this->Released(), nullptr);
    EXPECT_EQ(this->Events("projectile_release").size(), 1u);
}

TYPED_TEST(ShooterKindTest, TimerHoldsWhileDeadAndGoesOnAfterTheRebirth) {
    using K = Kind<TypeParam>;
    engine::GameObject& plant = this->PlantAt(2, Record(100, 20, 0.5f));
    TypeParam& shooter = this->Shooter(plant);
    this->Step(K::kStartFrames + 4);
    // Only the 4 active frames count, so the timer stands at 0.5 + 0.5 = 1.0. It runs on past the
    // reload time when there is nothing to attack.
    ASSERT_FLOAT_EQ(shooter.timer, 0.5f + 4 * static_cast<float>(kStep)) << "no monster yet";
    // The ring must be there before the blow: the damage equals the full health of 100, and it is
    // the ring that turns this death into a rebirth.
    this->Health(plant).CreateRingRebon();
    this->Health(plant).TakenDamage(100);
    const float held = shooter.timer;
    // Waits for the rebirth for at most 20 frames, 2.5 s, so a plant that stays dead fails the
    // test instead of hanging it. The timer is also checked in the frame that brings back the
    // active state, which must not count yet.
    for (int i = 0; i < 20 && shooter.state != State::Active; ++i) {
        this->Step();
        ASSERT_FLOAT_EQ(shooter.timer, held);
    }
    ASSERT_EQ(shooter.state, State::Active);
    EXPECT_TRUE(plant.transform().Find("Figure")->gameObject().activeSelf());
    EXPECT_EQ(this->Animation(plant), "idle");
    this->AddMonster(2, kInRange);
    this->Step();
    // One frame on from 1.0 gives 1.125, above the reload of 0.5, so the attack starts in this
    // frame. The timer is not reset by the start of an attack, only at its end.
    EXPECT_FLOAT_EQ(shooter.timer, held + static_cast<float>(kStep));
    EXPECT_EQ(this->Events("plant_attack").size(), 1u) << "attacks again at once";
}

TYPED_TEST(ShooterKindTest, DamageBuffBegunAfterTheAttackStartedCountsForItsRelease) {
    this->AddMonster(2, kInRange);
    engine::GameObject& plant = this->PlantAt(2, Record(100, 20, 0.5f));
    this->StepToFirstAttack();
    // Called between the start of the attack and its release. The damage of 30 instead of 20 shows
    // that the value is read at the release and not stored when the attack begins.
    this->Health(plant).BuffPower();
    this->Step(this->ReleaseFrames());
    EXPECT_EQ(this->ReleasedDamage(), 30);
    EXPECT_EQ(this->Events("projectile_release")[0]["damage"], 30);
}

TYPED_TEST(ShooterKindTest, SuperStateCountsWithoutAttackingThenReturnsToActive) {
    using K = Kind<TypeParam>;
    this->AddMonster(2, kInRange);
    engine::GameObject& plant = this->PlantAt(2, Record(100, 20, 0.5f));
    TypeParam& shooter = this->Shooter(plant);
    // Stops in the frame the plant becomes active, one before its first attack. Setting the state
    // by hand at this point is what keeps that attack from happening.
    this->Step(K::kStartFrames);
    ASSERT_EQ(shooter.state, State::Active);
    shooter.state = State::Shooting;
    // Shortens the state from its default of 5 s to 8 frames.
    shooter.timeSuper = 1.0f;
    this->Step(FramesIn(1.0) - 1);
    EXPECT_EQ(shooter.state, State::Shooting);
    EXPECT_FLOAT_EQ(shooter.deltaSupper, 0.875f);
    EXPECT_FLOAT_EQ(shooter.timer, 0.5f + 0.875f) << "the timer counts too";
    this->Step();
    // The eighth frame reaches 1.0 s, and reaching it is enough. Both counters go back to 0, so
    // the timer's surplus does not lead to an attack at once.
    EXPECT_EQ(shooter.state, State::Active);
    EXPECT_FLOAT_EQ(shooter.timer, 0.0f);
    EXPECT_FLOAT_EQ(shooter.deltaSupper, 0.0f);
    EXPECT_TRUE(this->Events("plant_attack").empty()) << "no attack in the super state";
    // Four frames bring the timer from 0 to the reload time of 0.5.
    this->Step(FramesIn(0.5));
    EXPECT_EQ(this->Events("plant_attack").size(), 1u) << "after a full reload";
}

// A plain fixture, since the test changes one particular template and does not need to run for the
// other kinds.
class ShooterReceiverTest : public PlantTest {
  protected:
    ShooterReceiverTest() : PlantTest(kStep) {}
};

TEST_F(ShooterReceiverTest, ProjectileWithoutARowReceiverIsLoggedAndStillPlaced) {
    // The template is changed before anything is planted, so that the plant made from the same
    // path carries the other projectile.
    auto archer = Load<engine::Template>("templates/ArcherFlower.json");
    archer->root->GetComponent<game::ArcherFlower>()->BulletPrefab =
        Load<engine::Template>("templates/MuteBullet.json");
    AddMonster(2, kInRange);
    Plant("templates/ArcherFlower.json", 2, kPlantX);
    // One frame of start wait, one to the attack, then 1.25 × 0.7 = 0.875 s, or 7 frames, to the
    // release.
    Step(2 + FramesIn(kAttackSeconds * 0.7));
    // An unanswered message is reported but does not stop the release: the projectile still gets
    // its position and the flash still appears.
    EXPECT_TRUE(t.log.Contains("SendMessage SetRowOder has no receiver! (object \"MuteBullet\")"));
    ASSERT_EQ(Roots("MuteBullet").size(), 1u);
    EXPECT_FLOAT_EQ(Roots("MuteBullet")[0]->transform().position().x, kPlantX + kStartX);
    EXPECT_EQ(Roots("Muzzle").size(), 1u);
}

}  // namespace shooter_test
