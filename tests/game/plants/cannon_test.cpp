/*
 * Drives one cannon through its cycle of loaded, firing, spent and reloaded in a world stepped by
 * fixed frames, and checks on which frame each change comes. The fixture registers the types, adds
 * physics on first use of the world, and collects trace events. Tests place monsters, show a
 * cannon copied from its template, and step. They then read the outcome from the cannon's own
 * fields, from the projectiles and effects found in the world, and from the recorded events. A
 * cannon's check flag stays set once it has fired, until a reload clears it, so the order of
 * waiting, spending and reloading matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/battle/GameManager.h"
#include "game/content/ContentTypes.h"
#include "game/grid/BaseOder.h"
#include "game/grid/GridTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/plants/CannonSoul.h"
#include "game/plants/CannonTypes.h"
#include "game/plants/PlantTypes.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/BulletBase.h"
#include "game/projectiles/ProjectileTypes.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace cannon_test {

using game::CannonSoul;

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and
// thresholds such as 0.5 s or 1.25 s are met exactly on a frame.
constexpr double kStep = 0.125;
// Fixture cannon (templates/Cannon.json, figures/cannon.json): it stands at (-6, 0) and looks
// from (-5.25, 0.5) to (0.75, 0.5); its shot animation lasts 1.25 s, so the release comes 0.5 s
// into it; it reloads in 1.5 s and hits for 60.
constexpr engine::Vec3 kCannonAt{-6.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kStartAt{-5.25f, 0.5f, 0.0f};
// 0.5 s / 0.125 s = 4 frames, counted from the frame in which the attack starts. This and the next
// constant depend on both kStep and the length of the shot animation.
constexpr int kReleaseFrames = 4;
constexpr int kAttackFrames = 10;
constexpr int kCannonDamage = 60;

// Rounds to the nearest whole frame: 0.5 s gives 4 and 3 s gives 24. A time that is no multiple of
// the step is shifted, so 0.3 s would give 2 frames.
int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds / kStep));
}

class CannonTest : public ::testing::Test {
  protected:
    CannonTest() : t(HEDGEROW_TEST_DATA "/strikes") {
        engine::RegisterEngineTypes(t.types);
        game::RegisterContentTypes(t.types);
        game::RegisterGridTypes(t.types);
        game::RegisterMonsterTypes(t.types);
        game::RegisterPlantTypes(t.types);
        game::RegisterProjectileTypes(t.types);
        game::RegisterCannonTypes(t.types);
        // Set in the constructor body, when the events member already exists; the copies keep the
        // order in which the events were emitted.
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
    }

    engine::World& world() {
        engine::World& w = t.world();
        // The null pointer doubles as the "not set up yet" mark, so the step length and the
        // physics system are applied exactly once. The world owns the system; physics_ only
        // observes it.
        if (!physics_) {
            w.time().SetFixedStep(kStep);
            physics_ = &w.AddSystem(std::make_unique<engine::PhysicsSystem>());
        }
        return w;
    }
    void Step(int frames = 1) {
        // Called for its side effect: a test that steps before touching the world still gets the
        // fixed step and physics.
        world();
        t.Step(frames);
    }

    // What the battle's opening does with each cannon of its list: show it, then give its whole
    // hierarchy the row.
    CannonSoul& ShowCannon(int row) {
        std::string error;
        auto shape = t.assets->TryLoad<engine::Template>("templates/Cannon.json", error);
        EXPECT_TRUE(shape) << error;
        engine::GameObject& cannon = world().Instantiate(*shape->root);
        EXPECT_FALSE(cannon.activeSelf()) << "the scene holds it hidden";
        cannon.SetActive(true);
        cannon.GetComponent<game::BaseOder>()->FindChildSetRow(cannon.transform(), row);
        return *cannon.GetComponent<CannonSoul>();
    }

    engine::GameObject& AddMonster(float x, int row, const std::string& tag = "Zombies") {
        engine::GameObject& monster = world().CreateObject("Monster" + std::to_string(monsters_++));
        monster.SetLayer(world().layers().IndexOf("Zombies"));
        monster.SetTag(tag);
        monster.transform().SetPosition({x, 0, 0});
        auto* box = monster.AddComponent<engine::BoxCollider2D>();
        // With the offset below, the box stands on the ground and spans y 0 to 1.2, so the
        // cannon's line at 0.5 crosses it. At x = -1 it covers -1.3 to -0.7.
        box->size = {0.6f, 1.2f};
        box->offset = {0.0f, 0.6f};
        monster.AddComponent<game::BaseOder>()->row = row;
        return monster;
    }

    template <class T>
    std::vector<T*> All() {
        // Gathers afresh from the roots on each call. The pointers are borrowed from the world, so
        // use a result before stepping on.
        std::vector<T*> found;
        for (engine::GameObject* root : world().roots()) {
            for (T* c : root->GetComponentsInChildren<T>(true)) {
                found.push_back(c);
            }
        }
        return found;
    }
    std::vector<game::BulletAutoDestroy*> Effects(const std::string& name) {
        std::vector<game::BulletAutoDestroy*> found;
        for (auto* e : All<game::BulletAutoDestroy>()) {
            if (e->gameObject().name() == name) {
                found.push_back(e);
            }
        }
        return found;
    }
    static std::string Pose(const CannonSoul& cannon) {
        return cannon.anim->CurrentAnimationName(0);
    }
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }
    // Steps until the cannon's attack starts; the number of frames it took.
    int StepUntilAttack(const CannonSoul& cannon, int limit = 100) {
        // Steps before it looks, so the count starts at 1. Call it only while check is false: on a
        // cannon that has already fired it would return 1 without a new attack.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (cannon.check) {
                return i;
            }
        }
        ADD_FAILURE() << "the cannon never attacked";
        return -1;
    }
    // Fires and waits until the cannon is spent.
    void Spend(CannonSoul& cannon) {
        StepUntilAttack(cannon);
        Step(kAttackFrames);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(cannon.Reloaded());
    }

    testing_support::TestWorld t;
    std::vector<nlohmann::json> events;

  private:
    engine::PhysicsSystem* physics_ = nullptr;
    int monsters_ = 0;
};

TEST_F(CannonTest, FiresOneProjectileAtTheFirstMonsterAndEndsInItsSpentPose) {
    AddMonster(-1.0f, 3);
    CannonSoul& cannon = ShowCannon(3);
    EXPECT_EQ(cannon.state, game::BasePlant::State::None);
    EXPECT_FLOAT_EQ(cannon.timeAttack, 1.25f);
    EXPECT_FLOAT_EQ(cannon.timeBullet, 0.5f);
    EXPECT_FLOAT_EQ(cannon.timer, cannon.timeReload) << "a full timer: it fires when it can";

    // Active from the first frame on; it looks from the next.
    EXPECT_EQ(StepUntilAttack(cannon), 2);
    EXPECT_EQ(Pose(cannon), "shoot");
    EXPECT_FALSE(cannon.Reloaded());

    // Three frames after the attack started, one short of the release; the next single step is the
    // fourth.
    Step(kReleaseFrames - 1);
    EXPECT_TRUE(All<game::BulletBase>().empty()) << "not before 0.4 of the attack";
    Step();
    const auto balls = All<game::BulletBase>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->Row(), 3);
    EXPECT_EQ(balls[0]->Damage(), kCannonDamage);
    EXPECT_FLOAT_EQ(balls[0]->transform().position().x, kStartAt.x);
    EXPECT_FLOAT_EQ(balls[0]->transform().position().y, kStartAt.y);
    const auto muzzles = Effects("Muzzle");
    ASSERT_EQ(muzzles.size(), 1u);
    EXPECT_EQ(muzzles[0]->Row(), 3);
    EXPECT_FLOAT_EQ(muzzles[0]->transform().position().x, kStartAt.x - 0.2f);
    EXPECT_FLOAT_EQ(muzzles[0]->transform().position().y, kStartAt.y);
    ASSERT_EQ(Events("cannon_shot").size(), 1u);
    EXPECT_EQ(Events("cannon_shot")[0]["row"], 3);

    // 3 + 1 + 5 = 9 frames of the attack have passed after this, so the following step is the
    // tenth and last.
    Step(kAttackFrames - kReleaseFrames - 1);
    EXPECT_FALSE(cannon.Reloaded()) << "still firing";
    Step();
    EXPECT_TRUE(cannon.Reloaded());
    EXPECT_EQ(Pose(cannon), "spent");
    EXPECT_TRUE(cannon.check);
}

TEST_F(CannonTest, SpentCannonIgnoresEveryMonsterThatPassesUntilReloaded) {
    engine::GameObject& first = AddMonster(-2.0f, 1);
    CannonSoul& cannon = ShowCannon(1);
    Spend(cannon);
    // Monsters keep coming through the range for a while.
    for (int k = 0; k < 8; ++k) {
        // The first monster moves from -4 to -0.5 over the eight rounds while others appear from
        // -3 to -0.9. The rounds last 8 s, far beyond the 1.5 s reload time, so elapsed time alone
        // must not load a spent cannon.
        first.transform().SetPosition({-4.0f + 0.5f * static_cast<float>(k), 0, 0});
        AddMonster(-3.0f + 0.3f * static_cast<float>(k), 1);
        Step(Frames(1.0));
    }
    // The one projectile is the shot fired inside Spend.
    EXPECT_EQ(All<game::BulletBase>().size(), 1u);
    EXPECT_EQ(Events("cannon_shot").size(), 1u);
    EXPECT_TRUE(cannon.Reloaded());
    EXPECT_EQ(Pose(cannon), "spent");
}

TEST_F(CannonTest, ReloadShowsItsEffectThenLoadsAndFiresHalfASecondLater) {
    AddMonster(0.0f, 4);
    CannonSoul& cannon = ShowCannon(4);
    Spend(cannon);
    // Longer than the 1.5 s reload time with a target in range, to show that nothing fires before
    // the reload is asked for.
    Step(Frames(2.0));
    ASSERT_EQ(All<game::BulletBase>().size(), 1u);

    cannon.ReloadCanon();
    EXPECT_TRUE(Effects("ReloadGlow").empty());
    // One frame is 0.125 s, the first to pass the 0.1 s delay. Loading needs 0.3 s: two frames
    // give 0.25 s, and the third gives 0.375 s.
    Step();
    const auto glows = Effects("ReloadGlow");
    ASSERT_EQ(glows.size(), 1u) << "after 0.1 s";
    EXPECT_EQ(glows[0]->Row(), 4);
    EXPECT_FLOAT_EQ(glows[0]->transform().position().x, kCannonAt.x - 0.2f);
    EXPECT_FLOAT_EQ(glows[0]->transform().position().y, kCannonAt.y);
    EXPECT_TRUE(cannon.Reloaded()) << "still spent while the effect plays";
    EXPECT_EQ(Pose(cannon), "spent");

    Step();
    EXPECT_TRUE(cannon.Reloaded());
    Step();
    EXPECT_FALSE(cannon.Reloaded()) << "loaded 0.3 s after the item";
    EXPECT_FALSE(cannon.check);
    EXPECT_EQ(Pose(cannon), "idle");
    ASSERT_EQ(Events("cannon_reload").size(), 1u);
    EXPECT_EQ(Events("cannon_reload")[0]["row"], 4);

    // The monster stayed in range all along.
    EXPECT_EQ(StepUntilAttack(cannon), Frames(0.5));
    // The release comes as many frames into this attack as into the first; the count of 2 includes
    // the earlier projectile.
    Step(kReleaseFrames);
    EXPECT_EQ(All<game::BulletBase>().size(), 2u);
    EXPECT_EQ(Events("cannon_shot").size(), 2u);
}

TEST_F(CannonTest, LoadedCannonReadsAsNotSpentAndAReloadOnlyDelaysItsShot) {
    CannonSoul& cannon = ShowCannon(2);
    Step(Frames(3.0));
    EXPECT_FALSE(cannon.Reloaded()) << "so the reload item and the victory gold treat it as loaded";
    EXPECT_FALSE(cannon.check);

    // The cannon itself does not refuse a reload: it is the skill bar that reads Reloaded.
    cannon.ReloadCanon();
    // Three frames carry the reload past its 0.3 s. The monster is added only afterwards, so the
    // wait measured next is the half second that follows loading, not the immediate shot of a
    // freshly shown cannon.
    Step(3);
    EXPECT_FALSE(cannon.Reloaded());
    AddMonster(-3.0f, 2);
    EXPECT_EQ(StepUntilAttack(cannon), Frames(0.5));
}

struct SightCase {
    const char* name;
    float monsterX;
    int monsterRow;
    bool blockerInFront;  // an untagged collider on the monsters' layer nearer the cannon
    bool fires;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages.
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class CannonSightTest : public CannonTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(CannonSightTest, FiresWhenTheNearestThingInRangeIsAMonster) {
    const SightCase& c = GetParam();
    AddMonster(c.monsterX, c.monsterRow);
    if (c.blockerInFront) {
        // One unit nearer the cannon: for a monster at -1 the blocker covers -2.3 to -1.7, so the
        // line from -5.25 meets it first. It shares the monsters' layer, and only its tag differs.
        AddMonster(c.monsterX - 1.0f, 2, "Untagged");
    }
    CannonSoul& cannon = ShowCannon(2);
    // 24 frames leave ample room for the attack to start and its projectile to be released. The
    // check flag stays set after the shot, so it can be read this late.
    Step(Frames(3.0));
    EXPECT_EQ(cannon.check, c.fires);
    EXPECT_EQ(Events("cannon_shot").size(), c.fires ? 1u : 0u);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. In the last case the box starts at 2.7, past the line's end at 0.75.
INSTANTIATE_TEST_SUITE_P(
    CannonSight, CannonSightTest,
    ::testing::Values(SightCase{"monsterOfItsRow", -1.0f, 2, false, true},
                      // The search compares no rows: whatever crosses its line is a target.
                      SightCase{"monsterOfAnotherRowOnItsLine", -1.0f, 3, false, true},
                      SightCase{"hiddenBehindAnUntaggedCollider", -1.0f, 2, true, false},
                      SightCase{"beyondItsRange", 3.0f, 2, false, false}),
    [](const ::testing::TestParamInfo<SightCase>& info) { return info.param.name; });

// The running battle learns of the shot as the attack starts: no second star for that win.
TEST_F(CannonTest, FiringTellsTheRunningBattleACannonFired) {
    auto& battle = *world().CreateObject("Battle").AddComponent<game::GameManager>();
    AddMonster(-1.0f, 2);
    CannonSoul& cannon = ShowCannon(2);
    // The cannon looks only from its second frame, so after one step it has not fired although a
    // monster is already in range.
    Step();
    EXPECT_FALSE(battle.starRecord.cannonFired) << "loaded, not yet fired";
    StepUntilAttack(cannon);
    EXPECT_TRUE(battle.starRecord.cannonFired);
    EXPECT_FALSE(battle.starRecord.plantLost);
}

}  // namespace cannon_test
