/*
 * Checks four plants whose attack departs from a single straight shot: two muzzles, short-lived
 * blades, a scattered burst, and a projectile that is later moved above its target to fall on it.
 * The shared fixture plants with a very long reload, steps to the first attack and remembers its
 * frame, and the tests measure the releases from there. A parameterized test compares timing,
 * count and damage for all four, and further tests look at what is special to each. Between steps
 * the tests rely on recorded events, on root objects found by name and, for the falling
 * projectile, on log lines that mark the moment of the move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/monsters/Body.h"
#include "game/monsters/Movement.h"
#include "game/plants/BellDualGunner.h"
#include "game/plants/BladeLeaf.h"
#include "game/plants/BlueRoseGunner.h"
#include "game/plants/PosionDefFlower.h"
#include "game/projectiles/BulletBase.h"
#include "plant_fixture.h"

namespace shooter_variant_test {

using game::BulletBase;
using game::HealPlants;
using plant_testing::kAttackSeconds;
using plant_testing::kLineY;
using plant_testing::kStartX;
using plant_testing::PlantTest;
using plant_testing::Record;
using plant_testing::RowY;

// Frames of 1/200 s, fine enough for the burst's gaps of 0.04 s. Times are compared to the
// nearest frame.
constexpr double kStep = 0.005;
// Rounding matters here: times such as 0.29 s are sums of products and may come out a hair below a
// whole number of frames, which truncation would turn into one frame less.
int FramesIn(double seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}

constexpr int kRow = 2;
constexpr float kPlantX = 1.0f;
constexpr int kDamage = 20;

// Holds the frame of the first attack for the tests. PlantKind has to come before StepToAttack,
// and ReleaseTimes is meaningful only after both.
class VariantTest : public PlantTest {
  protected:
    VariantTest() : PlantTest(kStep) {}

    // The default reload of 30 s is 6000 frames, far longer than any test here runs, so what is
    // seen belongs to one attack. It does not delay that first attack, as the timer starts full.
    engine::GameObject& PlantKind(const std::string& kind, float delay = 30.0f) {
        engine::GameObject& plant =
            Plant("templates/" + kind + ".json", kRow, kPlantX, Record(100, kDamage, delay));
        activatedAt = Frame();
        return plant;
    }
    // Steps to the first attack, which comes one frame after planting with a monster in range.
    void StepToAttack() {
        // Steps singly and stops in the very frame of the attack, so that Frame() can be taken as
        // its start. The bound of 10 ends the loop if no attack comes.
        for (int i = 0; i < 10 && Events("plant_attack").empty(); ++i) {
            Step();
        }
        ASSERT_EQ(Events("plant_attack").size(), 1u);
        attackAt = Frame();
    }
    // Seconds from the attack's start to each projectile released.
    std::vector<double> ReleaseTimes() const {
        // Counts from attackAt, so the results are offsets into the attack and do not depend on
        // how long the planting took.
        std::vector<double> times;
        for (const auto& e : Events("projectile_release")) {
            times.push_back(static_cast<double>(e["frame"].get<int64_t>() - attackAt) * kStep);
        }
        return times;
    }

    int64_t activatedAt = 0;
    // Frame of the first attack, set by StepToAttack; it is 0 and of no use before that.
    int64_t attackAt = 0;
};

// One attack of each variant, with a monster standing in range the whole time.
struct ReleaseCase {
    const char* kind;
    const char* projectile;          // the projectiles' object name
    double release;                  // share of the attack animation before the first
    std::vector<double> afterFirst;  // when each projectile leaves, after the first
    bool removedSoon;                // the blades: gone within a fifth of a second
};

// Joins the plant fixture with GoogleTest's parameter access, so each case runs in a fresh world.
class VariantReleaseTest : public VariantTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(VariantReleaseTest, EachAttackReleasesItsProjectilesWithTheFullDamage) {
    const ReleaseCase& c = GetParam();
    AddMonster(kRow, kPlantX + 3.0f);
    PlantKind(c.kind);
    StepToAttack();
    // Runs to the last expected release plus one spare frame for rounding. For BlueRoseGunner that
    // is 0.25 + 0.12 = 0.37 s, or 75 frames. It reads afterFirst.back(), so a case needs at least
    // one entry, 0.0 for a single shot.
    Step(FramesIn(kAttackSeconds * c.release + c.afterFirst.back()) + 1);

    const std::vector<double> times = ReleaseTimes();
    ASSERT_EQ(times.size(), c.afterFirst.size()) << "exactly this many per attack";
    for (size_t i = 0; i < times.size(); ++i) {
        // Allows one frame either way; the extra hundredth keeps a difference of exactly one frame
        // from failing through floating-point rounding.
        EXPECT_NEAR(times[i], kAttackSeconds * c.release + c.afterFirst[i], kStep * 1.01)
            << "projectile " << i;
    }
    for (const auto& e : Events("projectile_release")) {
        // Every projectile carries the whole 20. The damage is not divided among the shots of an
        // attack.
        EXPECT_EQ(e["damage"], kDamage);
        EXPECT_EQ(e["row"], kRow);
    }
    // The blades are skipped because the first, gone after 0.17 s, no longer exists when the
    // second leaves at 0.5 s. For them the recorded events have to do.
    if (!c.removedSoon) {
        std::vector<engine::GameObject*> made = Roots(c.projectile);
        ASSERT_EQ(made.size(), c.afterFirst.size());
        for (engine::GameObject* projectile : made) {
            EXPECT_EQ(projectile->GetComponent<BulletBase>()->damage, kDamage) << "full damage";
            EXPECT_EQ(projectile->GetComponent<BulletBase>()->row, kRow);
        }
    }
    // Nothing more until the next attack.
    Step(FramesIn(kAttackSeconds));
    // Another full animation length, 250 frames, has passed, so the attack is over and a surplus
    // shot would have shown up. The 30 s reload keeps a second attack out of the count.
    EXPECT_EQ(Events("projectile_release").size(), c.afterFirst.size());
}

// With an animation of 1.25 s the first releases fall at 0.5, 0.25, 0.25 and 0.625 s. Since
// afterFirst counts from there, the second shot of BellDualGunner is due at 0.55 s and the last of
// BlueRoseGunner at 0.37 s. The kind also becomes the case's name, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantReleaseTest,
    ::testing::Values(ReleaseCase{"BellDualGunner", "Bullet", 0.4, {0.0, 0.05}, false},
                      ReleaseCase{"BladeLeaf", "Bullet", 0.2, {0.0, 0.5}, true},
                      ReleaseCase{"BlueRoseGunner", "Bullet", 0.2, {0.0, 0.04, 0.08, 0.12}, false},
                      ReleaseCase{"PosionDefFlower", "Blob", 0.5, {0.0}, false}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(VariantTest, BellDualGunnerFiresFromEachMuzzle) {
    AddMonster(kRow, kPlantX + 3.0f);
    engine::GameObject& plant = PlantKind("BellDualGunner");
    StepToAttack();
    // 0.5 + 0.05 s is 110 frames, plus one, so both shots are out.
    Step(FramesIn(kAttackSeconds * 0.4 + 0.05) + 1);
    const auto made = Roots("Bullet");
    const auto flashes = Roots("Muzzle");
    ASSERT_EQ(made.size(), 2u);
    ASSERT_EQ(flashes.size(), 2u);
    const auto* gunner = plant.GetComponent<game::BellDualGunner>();
    const engine::Vec3 one = gunner->shoot1->transform().position();
    const engine::Vec3 two = gunner->shoot2->transform().position();
    // The indices pair the first projectile with shoot1 and the second with shoot2, so the order
    // in which Roots lists the objects matters.
    EXPECT_FLOAT_EQ(made[0]->transform().position().y, one.y);
    EXPECT_FLOAT_EQ(made[1]->transform().position().y, two.y);
    EXPECT_FLOAT_EQ(flashes[0]->transform().position().x, one.x) << "no offset behind";
    EXPECT_FLOAT_EQ(flashes[1]->transform().position().y, two.y);
}

TEST_F(VariantTest, BladesAreRemovedAfterTheirShortLivesWhateverTheyHit) {
    AddMonster(kRow, kPlantX + 3.0f);
    PlantKind("BladeLeaf");
    StepToAttack();
    // The first blade is due 50 frames after the attack and the second 100 frames after that. Both
    // are kept as absolute frames, so the stepping in between cannot shift the second one.
    const int64_t first = attackAt + FramesIn(kAttackSeconds * 0.2);
    const int64_t second = first + FramesIn(0.5);
    auto alive = [&](const char* name) { return Roots(name).size(); };
    Step(static_cast<int>(first - Frame()));
    ASSERT_EQ(alive("Bullet"), 1u);
    const engine::Vec3 at = Roots("Bullet")[0]->transform().position();
    // The start point is scattered at random within a box, so only its bounds can be checked: 0.1
    // to either side, 0.1 down and 0.15 up. The small addition absorbs float rounding. The
    // position is read in the frame of the release, before any flight could change it.
    EXPECT_LE(std::abs(at.x - (kPlantX + kStartX)), 0.1f + 1e-5f);
    EXPECT_GE(at.y - (RowY(kRow) + kLineY), -0.1f - 1e-5f);
    EXPECT_LE(at.y - (RowY(kRow) + kLineY), 0.15f + 1e-5f);
    // 0.17 s is 34 frames. The checks are made after 33 and after 35, which leaves one frame of
    // play on each side of the removal.
    Step(FramesIn(0.17) - 1);
    EXPECT_EQ(alive("Bullet"), 1u) << "still there just before 0.17 s";
    Step(2);
    EXPECT_EQ(alive("Bullet"), 0u) << "gone at 0.17 s";

    Step(static_cast<int>(second - Frame()));
    // The second blade is a different object, "BulletUp", with a scatter box of its own: wider to
    // the sides, and reaching further down than up.
    ASSERT_EQ(alive("BulletUp"), 1u);
    const engine::Vec3 up = Roots("BulletUp")[0]->transform().position();
    EXPECT_LE(std::abs(up.x - (kPlantX + kStartX)), 0.15f + 1e-5f);
    EXPECT_GE(up.y - (RowY(kRow) + kLineY), -0.15f - 1e-5f);
    EXPECT_LE(up.y - (RowY(kRow) + kLineY), 0.1f + 1e-5f);
    // 0.2 s is 40 frames, checked after 39 and 41 in the same way.
    Step(FramesIn(0.2) - 1);
    EXPECT_EQ(alive("BulletUp"), 1u) << "still there just before 0.2 s";
    Step(2);
    EXPECT_EQ(alive("BulletUp"), 0u) << "gone at 0.2 s";
}

TEST_F(VariantTest, BlueRoseGunnerBurstScattersAroundTheStartAndABuffCountsFromItsStart) {
    AddMonster(kRow, kPlantX + 3.0f);
    engine::GameObject& plant = PlantKind("BlueRoseGunner");
    StepToAttack();
    // Two projectiles gone, then the attack buff.
    Step(FramesIn(kAttackSeconds * 0.2 + 0.04) + 1);
    // 59 frames have passed; shots two and three are due at 58 and 66, so the buff falls between
    // them.
    ASSERT_EQ(Events("projectile_release").size(), 2u);
    plant.GetComponent<HealPlants>()->BuffPower();
    // Another 17 frames reach 76, past the last shot at 74.
    Step(FramesIn(0.08) + 1);
    const auto released = Events("projectile_release");
    ASSERT_EQ(released.size(), 4u);
    EXPECT_EQ(released[0]["damage"], kDamage);
    EXPECT_EQ(released[1]["damage"], kDamage);
    // The damage is read for each shot as it leaves, not once for the burst, so the first two keep
    // 20.
    EXPECT_EQ(released[2]["damage"], 30) << "the buff applies to the rest of the burst";
    EXPECT_EQ(released[3]["damage"], 30);
    for (engine::GameObject* made : Roots("Bullet")) {
        const engine::Vec3 at = made->transform().position();
        // The scatter is tighter sideways than in height, 0.05 against 0.1 around the common start
        // point.
        EXPECT_LE(std::abs(at.x - (kPlantX + kStartX)), 0.05f + 1e-5f);
        EXPECT_LE(std::abs(at.y - (RowY(kRow) + kLineY)), 0.1f + 1e-5f);
    }
    EXPECT_EQ(Roots("Muzzle").size(), 4u) << "a flash for each";
}

// The poison shooter's drop: where the projectile is moved 1.4 s after its release.
struct DropCase {
    const char* name;
    float speed;    // of the monster's Movement
    bool bodyPart;  // the line finds a part two levels below the monster's root
};

class PoisonDropTest : public VariantTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PoisonDropTest, MovesTheProjectileAheadOfTheMonsterAndLetsItFall) {
    const DropCase& c = GetParam();
    constexpr float kMonsterX = kPlantX + 3.0f;
    // The monster is built by hand because the test needs a Movement with a set speed and, in one
    // case, a collider on a nested part instead of on the root.
    engine::GameObject& root = world().CreateObject("Walker");
    root.transform().SetPosition({kMonsterX, RowY(kRow), 0.0f});
    root.AddComponent<game::BaseOder>()->row = kRow;
    auto* movement = root.AddComponent<game::Movement>();
    movement->velocity = {-1.0f, 0.0f};
    movement->SetBasicSpeed(c.speed);
    movement->SetIsMove(c.speed > 0.0f);
    // The object that carries the collider, layer and tag, and so the one the plant's line finds.
    // It is the root unless the case asks for a body part.
    engine::GameObject* hit = &root;
    if (c.bodyPart) {
        // A part of the figure, a little in front of and above the root.
        engine::GameObject& figure = world().CreateObject("Figure");
        figure.transform().SetParent(&root.transform(), false);
        engine::GameObject& part = world().CreateObject("Belly");
        part.transform().SetParent(&figure.transform(), false);
        part.transform().SetLocalPosition({-0.3f, 0.2f, 0.0f});
        part.AddComponent<game::Body>();
        part.AddComponent<game::BaseOder>()->row = kRow;
        hit = &part;
    }
    hit->SetLayer(world().layers().IndexOf("Zombies"));
    hit->SetTag("Zombies");
    auto* box = hit->AddComponent<engine::BoxCollider2D>();
    box->size = {0.6f, 1.2f};
    // Half the height upwards, so the box stands on the object's position instead of being centred
    // on it.
    box->offset = {0.0f, 0.6f};

    engine::GameObject& plant = PlantKind("PosionDefFlower");
    StepToAttack();
    const auto* shooter = plant.GetComponent<game::PosionDefFlower>();
    EXPECT_EQ(shooter->target.get(), hit) << "the search remembers what it found";
    Step(FramesIn(kAttackSeconds * 0.5) + 1);
    const auto blobs = Roots("Blob");
    ASSERT_EQ(blobs.size(), 1u);
    const engine::Vec3 made = blobs[0]->transform().position();
    EXPECT_FLOAT_EQ(made.x, kPlantX + kStartX) << "made at Expo";
    // An empty log at this point is a precondition: the loop below takes the first new line as the
    // sign that the projectile has been moved.
    EXPECT_TRUE(t.log.Lines().empty());

    // Up to the frame of the move.
    const engine::Ref<engine::GameObject> blob(blobs[0]);
    float rootX = 0.0f;
    // Allows 280 frames, 1.4 s, and two to spare, but ends with the frame of the move. rootX is
    // taken before each step, so afterwards it holds the monster's place one frame earlier.
    for (int i = 0; i < FramesIn(1.4) + 2 && t.log.Lines().empty(); ++i) {
        rootX = root.transform().position().x;
        Step();
    }
    ASSERT_EQ(t.log.Lines().size(), 2u);
    const float rootXNow = root.transform().position().x;
    // Shows that the monster really walks at the case's speed, on which the lead checked below
    // depends.
    EXPECT_NEAR(rootXNow, rootX - c.speed * static_cast<float>(kStep), 1e-4f);
    ASSERT_TRUE(blob);
    const engine::Vec3 moved = blob->transform().position();
    // Ahead of it by speed × 1.4: straight above a monster that stands, 0.7 left of one at 0.5.
    EXPECT_NEAR(moved.x, rootXNow - c.speed * 1.4f, 0.5f * static_cast<float>(kStep) + 1e-4f);
    EXPECT_FLOAT_EQ(moved.y, made.y) << "at the height it flew";
    const auto* bullet = blob->GetComponent<BulletBase>();
    EXPECT_TRUE(bullet->isBack);
    // The part hangs 0.2 above the root, so taking its height would end the fall too high above
    // the ground.
    EXPECT_FLOAT_EQ(bullet->limitY, RowY(kRow)) << "the root's height, not the part's";
    EXPECT_FLOAT_EQ(bullet->huong.x, 0.0f);
    EXPECT_FLOAT_EQ(bullet->huong.y, -1.0f);

    EXPECT_EQ(t.log.Lines()[0], "Check :" + hit->name());
    EXPECT_EQ(t.log.Lines()[1], "Check :Walker_-4");
    // Before the move the target was the object hit; after it, the root. For a monster hit
    // directly the two are the same, so only the body part case tells them apart.
    EXPECT_EQ(shooter->target.get(), &root) << "a part stands for its monster";
}

// The walking cases share a speed, so the part case must give the same lead of 0.7 as the plain
// one; the standing monster gives a lead of 0.
INSTANTIATE_TEST_SUITE_P(Cases, PoisonDropTest,
                         ::testing::Values(DropCase{"StandingMonster", 0.0f, false},
                                           DropCase{"WalkingAtHalf", 0.5f, false},
                                           DropCase{"BodyPartOfAWalkingMonster", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VariantTest, PoisonProjectileFliesOnWhenItsMonsterIsGoneBeforeTheMove) {
    engine::GameObject& monster = AddMonster(kRow, kPlantX + 3.0f);
    PlantKind("PosionDefFlower");
    StepToAttack();
    Step(FramesIn(kAttackSeconds * 0.5) + 1);
    ASSERT_EQ(Roots("Blob").size(), 1u);
    const engine::Vec3 made = Roots("Blob")[0]->transform().position();
    // Destroyed after the projectile has left but before its move, so the plant's target is gone
    // when the 1.4 s are up.
    world().Destroy(monster);
    Step(FramesIn(1.4) + 2);
    ASSERT_EQ(Roots("Blob").size(), 1u);
    // Compared exactly, not within a tolerance: the projectile's x must be untouched. The empty
    // log confirms that the move did not run at all.
    EXPECT_EQ(Roots("Blob")[0]->transform().position().x, made.x) << "not moved";
    EXPECT_FALSE(Roots("Blob")[0]->GetComponent<BulletBase>()->isBack);
    EXPECT_TRUE(t.log.Lines().empty());
}

TEST_F(VariantTest, ReleaseUnderWayAtDeathStillHappens) {
    AddMonster(kRow, kPlantX + 3.0f);
    engine::GameObject& plant = PlantKind("BlueRoseGunner");
    StepToAttack();
    // Puts the plant into its death state directly, in the frame of the attack and thus before the
    // first shot at 0.25 s. The whole burst, due by 0.37 s, must still come within the 250 frames
    // that follow.
    plant.GetComponent<game::BlueRoseGunner>()->DeadthState();
    Step(FramesIn(kAttackSeconds));
    EXPECT_EQ(Events("projectile_release").size(), 4u);
}

}  // namespace shooter_variant_test
