/*
 * Drives CollisionWorld through its public calls and checks what comes back: the pairs that Step
 * reports as begun and ended, Touching, the candidate count, and the line and overlap queries.
 * Proxies are built by small helpers, added, changed through the setters or Update, and the
 * changes reach the pair lists at the next Step. The fixed scenes state their expected answers in
 * numbers. The random ones replay the begun and ended lists into a set and compare it with a brute
 * force test of every two proxies, or compare two worlds that were filled in different ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/detail/CollisionWorld.h"

namespace engine {
namespace {

// The size is the full width and height, so the default box reaches 0.5 to each side of its
// position. Trigger, group, layer, order and enabled stay at the ProxyDef defaults; the tests rely
// on a default proxy being an enabled trigger without a group, and set those fields themselves
// when they need otherwise.
ProxyDef PhysicsBoxAt(Vec2 position, Vec2 size = {1.0f, 1.0f}, float rotation = 0.0f) {
    ProxyDef def;
    def.shape = CollisionShape::Box({}, size);
    def.pose = CollisionPose{position, rotation};
    return def;
}

// The default radius of 0.5 makes the circle as wide as the default box, so distances along an
// axis compare directly between the two.
ProxyDef PhysicsCircleAt(Vec2 position, float radius = 0.5f) {
    ProxyDef def;
    def.shape = CollisionShape::Circle({}, radius);
    def.pose = CollisionPose{position};
    return def;
}

// Accepts the two ids either way round, for tests that care whether a pair was reported and not
// which proxy was named first. Tests of the ordering compare the whole vector instead.
bool PhysicsHasPair(const std::vector<ProxyPair>& pairs, ProxyId a, ProxyId b) {
    return std::find_if(pairs.begin(), pairs.end(), [&](ProxyPair p) {
               return (p.first == a && p.second == b) || (p.first == b && p.second == a);
           }) != pairs.end();
}

// Gives a pair one key whichever way round it is reported: (5, 2) and (2, 5) both become (2, 5).
// The sets below depend on this to match reports with the brute force result, whose pairs follow
// the order of the id list.
std::pair<ProxyId, ProxyId> PhysicsPairKey(ProxyId a, ProxyId b) {
    return {std::min(a, b), std::max(a, b)};
}

// The pairs of the proxies that should be touching, by testing every two of them.
std::set<std::pair<ProxyId, ProxyId>> PhysicsTouchingByBruteForce(const CollisionWorld& world,
                                                                  const std::vector<ProxyId>& ids) {
    // Every id in the list must still be in the world, since its def and placed shape are read
    // here. Callers replace a removed id in their list before they get this far.
    std::set<std::pair<ProxyId, ProxyId>> touching;
    for (size_t i = 0; i < ids.size(); ++i) {
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const ProxyDef& a = world.def(ids[i]);
            const ProxyDef& b = world.def(ids[j]);
            // A pair counts if both proxies are enabled, at least one is a trigger and they don't
            // share a group. Group 0 means no group, hence the separate test for it: groups 0 and
            // 0 pair, 7 and 8 pair, 7 and 7 don't.
            const bool eligible = a.enabled && b.enabled && (a.isTrigger || b.isTrigger) &&
                                  (a.group == 0 || a.group != b.group);
            // The overlap test is the world's own, so this reference checks which pairs are found
            // and when, not the geometry. The geometry is checked by the table of shape pairs,
            // which has known answers.
            if (eligible && world.placed(ids[i]).Overlaps(world.placed(ids[j]))) {
                touching.insert(PhysicsPairKey(ids[i], ids[j]));
            }
        }
    }
    return touching;
}

// Shape pairs -------------------------------------------------------------------------------

struct PhysicsShapePairCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    std::string name;
    ProxyDef a;
    ProxyDef b;
    bool overlap;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// on a failure instead of the raw bytes of the struct.
void PrintTo(const PhysicsShapePairCase& c, std::ostream* os) {
    *os << c.name;
}

// Replaces the whole pose, including the position the helper that built the def had set. Needed
// for poses with a scale, which the two builders don't take.
ProxyDef PhysicsWithPose(ProxyDef def, CollisionPose pose) {
    def.pose = pose;
    return def;
}

// The offset is in the object's own space, so the pose's rotation and scale apply to it. It can be
// combined with PhysicsWithPose in either order, as the two write different fields.
ProxyDef PhysicsWithOffset(ProxyDef def, Vec2 offset) {
    def.shape.offset = offset;
    return def;
}

class PhysicsShapePairs : public ::testing::TestWithParam<PhysicsShapePairCase> {};

// Each case runs twice with the proxies added in opposite order, so a box against a circle is also
// tested as a circle against a box. The begun list, Touching and the direct shape test must all
// give the same answer.
TEST_P(PhysicsShapePairs, StepReportsOverlapBothWaysRound) {
    const PhysicsShapePairCase& c = GetParam();
    for (bool swapped : {false, true}) {
        CollisionWorld world;
        const ProxyId a = world.Add(swapped ? c.b : c.a);
        const ProxyId b = world.Add(swapped ? c.a : c.b);
        const auto& step = world.Step();
        EXPECT_EQ(PhysicsHasPair(step.begun, a, b), c.overlap)
            << (swapped ? "swapped" : "in order");
        EXPECT_EQ(world.Touching(a, b), c.overlap);
        EXPECT_EQ(world.placed(a).Overlaps(world.placed(b)), c.overlap);
    }
}

// Edges that just meet count as overlap: unit boxes 1.0 apart touch, 1.05 apart don't. The circles
// at (0.72, 0.72) are 1.018 apart, beyond the radii's sum of 1.0, while at (0.7, 0.7) they are
// 0.99 apart. At (0.9, 0.9) the circle is 0.566 from the box's corner and misses; at (0.8, 0.8) it
// is 0.424 away and hits. A scale of -2 gives a width of 2, and a circle scaled by (1, 2) takes
// radius 1.0, which reaches the circle at 1.4.
const PhysicsShapePairCase kPhysicsShapePairs[] = {
    {"BoxBoxOverlapping", PhysicsBoxAt({0, 0}), PhysicsBoxAt({0.9f, 0.2f}), true},
    {"BoxBoxApart", PhysicsBoxAt({0, 0}), PhysicsBoxAt({1.05f, 0}), false},
    {"BoxBoxTouchingEdges", PhysicsBoxAt({0, 0}), PhysicsBoxAt({1.0f, 0}), true},
    {"BoxBoxWideAndTall", PhysicsBoxAt({0, 0}, {4, 0.2f}), PhysicsBoxAt({1.5f, 0}, {0.2f, 4}),
     true},
    {"BoxInsideBox", PhysicsBoxAt({0, 0}, {4, 4}), PhysicsBoxAt({0.5f, 0.5f}, {0.1f, 0.1f}), true},
    {"CircleCircleOverlapping", PhysicsCircleAt({0, 0}), PhysicsCircleAt({0.9f, 0}), true},
    {"CircleCircleApart", PhysicsCircleAt({0, 0}), PhysicsCircleAt({0.72f, 0.72f}), false},
    {"CircleCircleDiagonalOverlap", PhysicsCircleAt({0, 0}), PhysicsCircleAt({0.7f, 0.7f}), true},
    {"BoxCircleSideOverlap", PhysicsBoxAt({0, 0}), PhysicsCircleAt({0.95f, 0}), true},
    {"BoxCircleSideApart", PhysicsBoxAt({0, 0}), PhysicsCircleAt({1.05f, 0}), false},
    // The circle clears the corner although it is inside the box's rectangle grown by r.
    {"BoxCircleCornerGap", PhysicsBoxAt({0, 0}), PhysicsCircleAt({0.9f, 0.9f}), false},
    {"BoxCircleCornerOverlap", PhysicsBoxAt({0, 0}), PhysicsCircleAt({0.8f, 0.8f}), true},
    // A box turned 45° reaches 0.707 along the axes: the second box at 1.15 is beyond its
    // unturned reach of 1.0 but within the turned one.
    {"RotatedBoxReachesFurther", PhysicsBoxAt({0, 0}, {1, 1}, 45), PhysicsBoxAt({1.15f, 0}), true},
    {"RotatedBoxCornerMisses", PhysicsBoxAt({0, 0}, {1, 1}, 45),
     PhysicsBoxAt({0.6f, 0.6f}, {0.4f, 0.4f}), false},
    {"RotatedBoxCircle", PhysicsBoxAt({0, 0}, {2, 0.2f}, 90), PhysicsCircleAt({0, 0.95f}, 0.1f),
     true},
    {"RotatedBoxCircleMisses", PhysicsBoxAt({0, 0}, {2, 0.2f}, 90),
     PhysicsCircleAt({0.95f, 0}, 0.1f), false},
    {"ScaledBoxReaches", PhysicsWithPose(PhysicsBoxAt({0, 0}), {{0, 0}, 0, {3, 1}}),
     PhysicsBoxAt({1.9f, 0}), true},
    {"ScaledBoxYAxisUnchanged", PhysicsWithPose(PhysicsBoxAt({0, 0}), {{0, 0}, 0, {3, 1}}),
     PhysicsBoxAt({0, 1.1f}), false},
    {"NegativeScaleStillSized", PhysicsWithPose(PhysicsBoxAt({0, 0}), {{0, 0}, 0, {-2, 1}}),
     PhysicsBoxAt({1.4f, 0}), true},
    {"CircleTakesLargerScale", PhysicsWithPose(PhysicsCircleAt({0, 0}), {{0, 0}, 0, {1, 2}}),
     PhysicsCircleAt({0, 1.4f}), true},
    {"OffsetMovesShape", PhysicsWithOffset(PhysicsBoxAt({0, 0}), {2, 0}), PhysicsBoxAt({2.9f, 0}),
     true},
    {"OffsetLeavesOrigin", PhysicsWithOffset(PhysicsBoxAt({0, 0}), {2, 0}),
     PhysicsBoxAt({0, 0}, {0.5f, 0.5f}), false},
    // The offset turns with the object: (2, 0) turned 90° lands at (0, 2).
    {"OffsetTurnsWithObject",
     PhysicsWithOffset(PhysicsWithPose(PhysicsBoxAt({}), {{0, 0}, 90}), {2, 0}),
     PhysicsBoxAt({0, 2.5f}), true},
    {"OffsetScalesWithObject",
     PhysicsWithOffset(PhysicsWithPose(PhysicsCircleAt({}), {{0, 0}, 0, {2, 2}}), {1, 0}),
     PhysicsCircleAt({3.4f, 0}, 0.5f), true},
};

// The lambda turns each case's name into the test's name, so a failure names the shape pair and a
// single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsShapePairs, ::testing::ValuesIn(kPhysicsShapePairs),
                         [](const auto& info) { return info.param.name; });

// Pair bookkeeping -------------------------------------------------------------------------

TEST(PhysicsCollisionWorld, PairsBeginAndEndAsProxiesMove) {
    // Follows one pair through its life: apart, begun, still touching, ended. Each report must
    // come in exactly one step.
    CollisionWorld world;
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    const ProxyId b = world.Add(PhysicsBoxAt({5, 0}));
    EXPECT_TRUE(world.Step().begun.empty());

    // Only the position is given, so rotation and scale return to their defaults. The next Step is
    // what turns the move into an event.
    world.SetPose(b, {{0.5f, 0}});
    auto step = world.Step();
    // Comparing the whole vector also fixes which proxy is named first: with equal orders it is
    // the one with the lower id, here the one added first.
    EXPECT_EQ(step.begun, (std::vector<ProxyPair>{{a, b}}));
    EXPECT_TRUE(step.ended.empty());

    // Staying in contact reports nothing more.
    world.SetPose(b, {{0.6f, 0}});
    step = world.Step();
    EXPECT_TRUE(step.begun.empty());
    EXPECT_TRUE(step.ended.empty());

    world.SetPose(b, {{5, 0}});
    step = world.Step();
    EXPECT_EQ(step.ended, (std::vector<ProxyPair>{{a, b}}));
    EXPECT_FALSE(world.Touching(a, b));
}

TEST(PhysicsCollisionWorld, SmallMovesInsideTheFatMarginStillEndContact) {
    // Moving by less than the tree's margin does not reinsert the proxy; the pair must still be
    // re-tested.
    CollisionWorld world;
    // The boxes' edges meet at a distance of 1.0. The distances 0.99, 1.02 and 0.995 cross that
    // limit twice with moves of 0.03 and 0.025.
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    const ProxyId b = world.Add(PhysicsBoxAt({0.99f, 0}));
    ASSERT_TRUE(PhysicsHasPair(world.Step().begun, a, b));
    // Leaves a gap of 0.02, from the first box's edge at 0.5 to the second's at 0.52.
    world.SetPose(b, {{1.02f, 0}});
    EXPECT_TRUE(PhysicsHasPair(world.Step().ended, a, b));
    world.SetPose(b, {{0.995f, 0}});
    EXPECT_TRUE(PhysicsHasPair(world.Step().begun, a, b));
}

// A copy made at the origin and then put in its place (or any object put somewhere else) jumps:
// its candidates are the proxies around where it landed, not every one it might meet if the jump
// were a motion going on at that pace.
TEST(PhysicsCollisionWorld, AJumpIsNotTakenForAMotionThatGoesOn) {
    CollisionWorld world;
    // A row of small boxes one unit apart from x 6 to x 40.
    for (int i = 0; i < 35; ++i) {
        // Each box reaches 0.1 from its centre, which leaves gaps of 0.8 between neighbours. That
        // is wide enough for the row to produce no candidates among its own boxes.
        world.Add(PhysicsBoxAt({6.0f + static_cast<float>(i), 0}, {0.2f, 0.2f}));
    }
    const ProxyId jumper = world.Add(PhysicsBoxAt({0, 0}, {0.2f, 0.2f}));
    world.Step();
    // Must be zero before the jump, or the count checked after it would not speak for the jumper
    // alone.
    ASSERT_EQ(world.candidateCount(), 0u);
    // Half-way between the boxes of x 10 and x 11.
    world.SetPose(jumper, {{10.5f, 0}});
    world.Step();
    EXPECT_EQ(world.candidateCount(), 0u) << "nothing lies beside where it landed";
    // A motion of a few hundredths a step is still looked ahead of, and contacts still begin.
    world.SetPose(jumper, {{10.55f, 0}});
    world.Step();
    // An upper bound and not an exact count: looking ahead may or may not take in the box at x 11,
    // but nothing further away.
    EXPECT_LE(world.candidateCount(), 1u);
    // Covers 10.8 to 11.0 and so overlaps the box at x 11, which starts at 10.9. The one at x 10
    // ends at 10.1 and stays clear, hence a single pair.
    world.SetPose(jumper, {{10.9f, 0}});
    EXPECT_EQ(world.Step().begun.size(), 1u);
}

// Neither proxy moves, so the pair can only begin and end because SetShape alone makes the next
// Step look again.
TEST(PhysicsCollisionWorld, ShapeChangesAreRetested) {
    CollisionWorld world;
    const ProxyId a = world.Add(PhysicsCircleAt({0, 0}, 0.1f));
    const ProxyId b = world.Add(PhysicsCircleAt({1, 0}, 0.1f));
    EXPECT_TRUE(world.Step().begun.empty());
    // The radii now add up to 1.05, more than the distance of 1.0 between the centres; before they
    // added up to 0.2.
    world.SetShape(a, CollisionShape::Circle({}, 0.95f));
    EXPECT_TRUE(PhysicsHasPair(world.Step().begun, a, b));
    // The offset of -1 puts the box at x -1.25 to -0.75, well away from the other circle, which
    // starts at 0.9.
    world.SetShape(a, CollisionShape::Box({-1, 0}, {0.5f, 0.5f}));
    EXPECT_TRUE(PhysicsHasPair(world.Step().ended, a, b));
}

TEST(PhysicsCollisionWorld, RemovedProxyEndsItsPairsAtTheNextStep) {
    CollisionWorld world;
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    const ProxyId b = world.Add(PhysicsBoxAt({0.5f, 0}));
    const ProxyId c = world.Add(PhysicsBoxAt({-0.5f, 0}));
    // The third pair is that of b and c: they are 1.0 apart and meet edge to edge at x 0. It has
    // to outlive the removal of a.
    ASSERT_EQ(world.Step().begun.size(), 3u);

    // Contains and Touching answer for the removal at once, while the ended pairs are held back
    // until the next Step reports them.
    world.Remove(a);
    EXPECT_FALSE(world.Contains(a));
    EXPECT_FALSE(world.Touching(a, b));
    // The removed id is not handed out before its ends are reported.
    const ProxyId d = world.Add(PhysicsBoxAt({20, 0}));
    EXPECT_NE(d, a);
    const auto step = world.Step();
    // The removed proxy's id still appears in the list, so a caller has to be able to make sense
    // of it after Remove. The pairs come sorted by id, as the orders are equal.
    EXPECT_EQ(step.ended, (std::vector<ProxyPair>{{a, b}, {a, c}}));
    EXPECT_TRUE(world.Touching(b, c));
    // Nor right after the step that reported them: the caller is still reading them.
    const ProxyId e = world.Add(PhysicsBoxAt({30, 0}));
    EXPECT_NE(e, a);
    // With this second step the report that named a is over, and its id becomes free for the next
    // Add.
    world.Step();
    EXPECT_EQ(world.Add(PhysicsBoxAt({40, 0})), a);
    // b, c, d and e, plus the proxy that now uses a's old id.
    EXPECT_EQ(world.proxyCount(), 5u);
}

TEST(PhysicsCollisionWorld, DisabledProxyEndsPairsAndRejoinsWhenEnabled) {
    CollisionWorld world;
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    const ProxyId b = world.Add(PhysicsBoxAt({0.5f, 0}));
    world.Step();
    world.SetEnabled(a, false);
    EXPECT_TRUE(PhysicsHasPair(world.Step().ended, a, b));
    // The point lies in a but outside b, which starts at x 0. The line below likewise stops at
    // -0.1, short of b, so an empty result in both shows that the disabled proxy is skipped by
    // queries.
    EXPECT_TRUE(world.OverlapPoint({-0.4f, 0}).empty());
    EXPECT_FALSE(world.Linecast({-3, 0}, {-0.1f, 0}).has_value());
    // The pose has not changed since the pair ended, so enabling alone must bring the contact back
    // as a new begun event.
    world.SetEnabled(a, true);
    EXPECT_TRUE(PhysicsHasPair(world.Step().begun, a, b));
}

struct PhysicsTriggerCase {
    std::string name;
    bool aTrigger;
    bool bTrigger;
    uint64_t aGroup;
    // Equal groups other than 0 keep two proxies from pairing; 0 stands for no group.
    uint64_t bGroup;
    // Whether the overlap is expected to be reported by the first step.
    bool pairs;
};

void PrintTo(const PhysicsTriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsPairRules : public ::testing::TestWithParam<PhysicsTriggerCase> {};

TEST_P(PhysicsPairRules, DecideWhetherOverlapsAreReported) {
    const PhysicsTriggerCase& c = GetParam();
    CollisionWorld world;
    ProxyDef da = PhysicsBoxAt({0, 0});
    da.isTrigger = c.aTrigger;
    da.group = c.aGroup;
    // The circle's centre lies on the box's edge, so the shapes overlap in every case and the
    // trigger and group rules alone decide the result.
    ProxyDef db = PhysicsCircleAt({0.5f, 0});
    db.isTrigger = c.bTrigger;
    db.group = c.bGroup;
    const ProxyId a = world.Add(da);
    const ProxyId b = world.Add(db);
    EXPECT_EQ(PhysicsHasPair(world.Step().begun, a, b), c.pairs);
    // Switching the first to a trigger always makes an ungrouped pair count.
    world.SetTrigger(a, true);
    const bool grouped = c.aGroup != 0 && c.aGroup == c.bGroup;
    // If the pair was already touching, the left side is true and Step is not run. For two
    // non-triggers Touching is false, so the step runs and must report the pair as begun. For a
    // shared group both sides are false, because a trigger doesn't override the group.
    EXPECT_EQ(world.Touching(a, b) || PhysicsHasPair(world.Step().begun, a, b), !grouped);
}

const PhysicsTriggerCase kPhysicsTriggerCases[] = {
    {"BothTriggers", true, true, 0, 0, true},  {"OneTrigger", true, false, 0, 0, true},
    {"OtherTrigger", false, true, 0, 0, true}, {"NeitherTrigger", false, false, 0, 0, false},
    {"SameGroup", true, true, 7, 7, false},    {"DifferentGroups", true, true, 7, 8, true},
};

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsPairRules, ::testing::ValuesIn(kPhysicsTriggerCases),
                         [](const auto& info) { return info.param.name; });

// Nothing moves and the shapes keep overlapping; the pair ends because no trigger is left in it.
TEST(PhysicsCollisionWorld, TriggerTurnedOffEndsPairWithNonTrigger) {
    CollisionWorld world;
    ProxyDef solid = PhysicsBoxAt({0.5f, 0});
    solid.isTrigger = false;
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    const ProxyId b = world.Add(solid);
    ASSERT_TRUE(PhysicsHasPair(world.Step().begun, a, b));
    world.SetTrigger(a, false);
    EXPECT_TRUE(PhysicsHasPair(world.Step().ended, a, b));
}

TEST(PhysicsCollisionWorld, EventsAreOrderedByOrderKeyThenId) {
    // Orders as colliders count them, orders beyond 32 bits, and ties broken by the id.
    const std::array<std::array<uint64_t, 3>, 4> cases = {{
        {30, 10, 20},
        {uint64_t{3} << 40, uint64_t{1} << 40, (uint64_t{1} << 40) + 1},
        {uint64_t{3} << 29, uint64_t{1} << 29, (uint64_t{1} << 29) + 1},
        {7, 5, 5},
    }};
    for (const auto& orders : cases) {
        // Adds the case's first order to any failure message, which tells the four cases apart.
        SCOPED_TRACE(orders[0]);
        CollisionWorld world;
        ProxyDef late = PhysicsBoxAt({0, 0});
        late.order = orders[0];
        ProxyDef early = PhysicsBoxAt({0.5f, 0});
        early.order = orders[1];
        ProxyDef middle = PhysicsBoxAt({-0.5f, 0});
        middle.order = orders[2];
        // The proxy with the highest order is added first and gets the lowest id, so sorting by id
        // alone would put it in front. In the last case e and m share order 5, and e comes first
        // through its lower id.
        const ProxyId l = world.Add(late);
        const ProxyId e = world.Add(early);
        const ProxyId m = world.Add(middle);
        const auto step = world.Step();
        // Sorted by the first proxy of the pair, then by the second. The boxes e and m are 1.0
        // apart and touch edge to edge, which makes the third pair.
        EXPECT_EQ(step.begun, (std::vector<ProxyPair>{{e, m}, {e, l}, {m, l}}));
        world.Remove(l);
        world.Remove(m);
        // Two of the three proxies are gone by now, yet their pairs must still come out by the
        // orders they had.
        EXPECT_EQ(world.Step().ended, (std::vector<ProxyPair>{{e, m}, {e, l}, {m, l}}));
    }
}

// A crowd's many pairs, with orders of every width and ties among them, come out ordered as a few
// do: by (order, id) of the first, then of the second.
TEST(PhysicsCollisionWorld, ACrowdsPairsAreOrderedByOrderKeyThenId) {
    for (const uint64_t largest :
         {uint64_t{50}, uint64_t{1} << 24, uint64_t{1} << 31, uint64_t{1} << 50}) {
        SCOPED_TRACE(largest);
        // The bound doubles as the seed, so each width has its own repeatable sequence.
        std::mt19937_64 rng(largest);
        // With 40 proxies drawing from 50 values, ties are practically certain in the first round;
        // the larger bounds spread the orders over 24, 31 and 50 bits.
        std::uniform_int_distribution<uint64_t> orderPick(1, largest);
        CollisionWorld world;
        // The centres span 0 to 0.39 and the boxes are 1.0 wide, so each one overlaps all the
        // others: 40 * 39 / 2 = 780 pairs.
        for (int i = 0; i < 40; ++i) {
            ProxyDef def = PhysicsBoxAt({0.01f * static_cast<float>(i), 0.0f});
            def.order = orderPick(rng);
            world.Add(def);
        }
        const std::vector<ProxyPair> begun = world.Step().begun;
        ASSERT_EQ(begun.size(), 40u * 39u / 2u);
        // Builds the sort key that the list is expected to follow, reading the orders back from
        // the world.
        auto key = [&](ProxyPair p) {
            return std::tuple(world.def(p.first).order, p.first, world.def(p.second).order,
                              p.second);
        };
        for (size_t i = 1; i < begun.size(); ++i) {
            // Strictly less, so a pair reported twice in a row fails as well as one out of order.
            ASSERT_LT(key(begun[i - 1]), key(begun[i])) << "at " << i;
        }
        // Checks the inside of each pair: the proxy with the lower (order, id) has to be named
        // first.
        for (ProxyPair p : begun) {
            ASSERT_LT(std::tuple(world.def(p.first).order, p.first),
                      std::tuple(world.def(p.second).order, p.second));
        }
    }
}

TEST(PhysicsCollisionWorld, LayerChangesAffectQueriesOnly) {
    CollisionWorld world;
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    const ProxyId b = world.Add(PhysicsBoxAt({0.5f, 0}));
    world.Step();
    // The step that follows must keep the pair, although the proxy is now on another layer.
    world.SetLayer(a, 3);
    const auto step = world.Step();
    EXPECT_TRUE(step.ended.empty());
    EXPECT_TRUE(world.Touching(a, b));
    // Bit n of the mask selects layer n. The point lies in a and outside b, so the two masks show
    // that a answers on layer 3 and no longer on layer 0.
    EXPECT_EQ(world.OverlapPoint({-0.4f, 0}, 1u << 3), std::vector<ProxyId>{a});
    EXPECT_TRUE(world.OverlapPoint({-0.4f, 0}, 1u << 0).empty());
}

// Against brute force: random boxes and circles wandering, appearing and going away.
TEST(PhysicsCollisionWorld, TouchingPairsMatchBruteForceUnderRandomMotion) {
    // A fixed seed makes a failing run repeatable.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(0.0f, 8.0f);
    std::uniform_real_distribution<float> step(-0.3f, 0.3f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    CollisionWorld world;
    std::vector<ProxyId> ids;
    auto randomDef = [&] {
        // About half boxes and half circles; of the boxes, some three in ten are turned by a
        // random angle.
        ProxyDef def = unit(rng) < 0.5f
                           ? PhysicsBoxAt({coord(rng), coord(rng)}, {0.3f + unit(rng), 0.5f},
                                          unit(rng) < 0.3f ? 360.0f * unit(rng) : 0.0f)
                           : PhysicsCircleAt({coord(rng), coord(rng)}, 0.2f + unit(rng) * 0.4f);
        // About one proxy in five is no trigger, so that some overlaps must go unreported.
        def.isTrigger = unit(rng) < 0.8f;
        return def;
    };
    for (int i = 0; i < 60; ++i) {
        ids.push_back(world.Add(randomDef()));
    }
    // What a caller would believe to be touching if it went by the events alone. It is kept across
    // frames, so a single missed or extra event shows up in the comparison.
    std::set<std::pair<ProxyId, ProxyId>> reported;
    for (int frame = 0; frame < 200; ++frame) {
        for (ProxyId id : ids) {
            CollisionPose pose = world.def(id).pose;
            pose.position = pose.position + Vec2{step(rng), step(rng)};
            world.SetPose(id, pose);
        }
        if (frame % 10 == 5) {
            // The factor keeps the index below the size even if the draw rounds up to 1.0: 60 *
            // 0.999 is 59.94, which truncates to 59.
            const size_t victim = static_cast<size_t>(unit(rng) * 0.999f * ids.size());
            // Removed and replaced before the same Step, so the ended pairs of the old id and the
            // begun pairs of the new one arrive together. They can be told apart because a removed
            // id is not handed out again before its ends are reported.
            world.Remove(ids[victim]);
            ids.erase(ids.begin() + static_cast<long>(victim));
            ids.push_back(world.Add(randomDef()));
        }
        const auto& result = world.Step();
        for (ProxyPair p : result.ended) {
            // Erasing must find the pair: an end is valid only for a pair that was reported as
            // begun and has not ended since.
            ASSERT_EQ(reported.erase(PhysicsPairKey(p.first, p.second)), 1u) << "frame " << frame;
        }
        for (ProxyPair p : result.begun) {
            // The insert must be new: a pair that is already touching may not begin again.
            ASSERT_TRUE(reported.insert(PhysicsPairKey(p.first, p.second)).second)
                << "frame " << frame;
        }
        // Compared after both lists are applied, since the set matches the world's state only once
        // the whole step has been taken in.
        ASSERT_EQ(reported, PhysicsTouchingByBruteForce(world, ids)) << "frame " << frame;
    }
}

// A crowd switched on in one step (all of its proxies looking for partners at once) finds
// exactly the candidates and contacts it finds when its proxies come one a step: the same pairs
// whichever way the world looks for them. Boxes on a grid of tenths, so that many fat rectangles
// meet edge to edge; several layers, non-triggers, shared groups and proxies switched off.
TEST(PhysicsCollisionWorld, ACrowdSwitchedOnAtOnceFindsThePairsItFindsOneByOne) {
    std::mt19937 rng(99);
    // Positions run from 0 to 6.0 and the box sizes below from 0.2 to 1.2, both in steps of 0.1.
    // The small area makes the crowd dense.
    std::uniform_int_distribution<int> tenths(0, 60);
    std::uniform_int_distribution<int> sizes(2, 12);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int layers[] = {0, 3, 7, 40};
    std::uniform_int_distribution<size_t> layerPick(0, std::size(layers) - 1);
    std::vector<ProxyDef> crowd;
    for (int i = 0; i < 160; ++i) {
        ProxyDef def = unit(rng) < 0.7f ? PhysicsBoxAt({0.1f * static_cast<float>(tenths(rng)),
                                                        0.1f * static_cast<float>(tenths(rng))},
                                                       {0.1f * static_cast<float>(sizes(rng)),
                                                        0.1f * static_cast<float>(sizes(rng))})
                                        : PhysicsCircleAt({0.1f * static_cast<float>(tenths(rng)),
                                                           0.1f * static_cast<float>(tenths(rng))},
                                                          0.05f * static_cast<float>(sizes(rng)));
        def.layer = layers[layerPick(rng)];
        def.isTrigger = unit(rng) < 0.75f;
        // About one proxy in five gets a group from 1 to 4; the rest stay in group 0 and pair
        // freely.
        def.group = unit(rng) < 0.2f ? 1 + static_cast<uint64_t>(unit(rng) * 4.0f) : 0;
        def.enabled = unit(rng) < 0.9f;
        crowd.push_back(def);
    }
    // At once: a first part of the crowd, then all the rest together with it in the trees.
    CollisionWorld atOnce;
    std::set<std::pair<ProxyId, ProxyId>> begunAtOnce;
    auto collect = [](const CollisionWorld::StepResult& result,
                      std::set<std::pair<ProxyId, ProxyId>>& into) {
        for (ProxyPair p : result.begun) {
            into.insert(PhysicsPairKey(p.first, p.second));
        }
    };
    for (size_t i = 0; i < crowd.size(); ++i) {
        atOnce.Add(crowd[i]);
        // Steps once after the first 50 proxies, so that the other 110 meet both one another and
        // proxies that are already settled.
        if (i == 49) {
            collect(atOnce.Step(), begunAtOnce);
        }
    }
    collect(atOnce.Step(), begunAtOnce);
    // One by one: each switched on alone, a step after each.
    CollisionWorld oneByOne;
    // The def is a copy, so the crowd keeps its real enabled flags for the loop below. Adding in
    // the same order to a new world gives the same ids as in the other one, which is what lets the
    // pairs be compared directly.
    for (ProxyDef def : crowd) {
        def.enabled = false;
        oneByOne.Add(def);
    }
    oneByOne.Step();
    std::set<std::pair<ProxyId, ProxyId>> begunOneByOne;
    for (ProxyId id = 0; id < crowd.size(); ++id) {
        // For proxies that the crowd has switched off this changes nothing, and the step that
        // follows should begin no pair for them.
        oneByOne.SetEnabled(id, crowd[id].enabled);
        collect(oneByOne.Step(), begunOneByOne);
    }
    // Candidates are the pairs that the world keeps to test, a wider set than those that touch.
    // Equal counts catch a pair listed twice or missed even where it makes no contact.
    EXPECT_EQ(atOnce.candidateCount(), oneByOne.candidateCount());
    // Guards against a scene so sparse that the two worlds would agree for want of pairs.
    EXPECT_GT(atOnce.candidateCount(), 500u) << "a crowd that meets itself";
    EXPECT_EQ(begunAtOnce, begunOneByOne);
    for (ProxyId a = 0; a < crowd.size(); ++a) {
        for (ProxyId b = a + 1; b < crowd.size(); ++b) {
            ASSERT_EQ(atOnce.Touching(a, b), oneByOne.Touching(a, b)) << a << "," << b;
        }
    }
}

// A proxy switched off and on again between two steps still has its candidates listed (the step
// looks at them again), so it is no newcomer: it keeps one pair a partner, whether a few proxies
// look for partners (tree queries) or a crowd does (one sweep), among newcomers that have none.
TEST(PhysicsCollisionWorld, SwitchedOffAndOnAgainItKeepsOnePairAPartner) {
    // One small and one large number of newcomers, so that both ways of looking for partners are
    // run.
    for (const int newcomers : {2, 80}) {
        SCOPED_TRACE(newcomers);
        CollisionWorld world;
        std::vector<ProxyDef> defs;
        for (int i = 0; i < 12; ++i) {
            // The boxes are 1.0 wide and 0.4 apart, so each overlaps the next two in the row: 0.8
            // away still overlaps, 1.2 away doesn't.
            defs.push_back(PhysicsBoxAt({0.4f * static_cast<float>(i), 0.0f}));
            world.Add(defs.back());
        }
        world.Step();
        // Every second proxy is toggled without a step in between, so the step finds it enabled as
        // before and its old pairs still listed.
        for (ProxyId id = 0; id < 12; id += 2) {
            world.SetEnabled(id, false);
            world.SetEnabled(id, true);
        }
        for (int i = 0; i < newcomers; ++i) {
            // Laid along the row and raised by 0.3, each newcomer covers y 0.05 to 0.55 and so
            // overlaps the row, which reaches up to 0.5. The last of 80 is at x 4.74, still within
            // the row's end at 4.9.
            defs.push_back(PhysicsBoxAt({0.06f * static_cast<float>(i), 0.3f}, {0.5f, 0.5f}));
            world.Add(defs.back());
        }
        const CollisionWorld::StepResult& result = world.Step();
        std::set<std::pair<ProxyId, ProxyId>> begun;
        for (ProxyPair p : result.begun) {
            // Going through a set exposes a pair that is reported twice in one step, even with its
            // ids swapped.
            EXPECT_TRUE(begun.insert(PhysicsPairKey(p.first, p.second)).second)
                << "begun twice: " << p.first << "," << p.second;
        }
        // The same proxies added in one go.
        CollisionWorld fresh;
        for (const ProxyDef& def : defs) {
            fresh.Add(def);
        }
        fresh.Step();
        // A candidate listed twice for a toggled proxy would make this count larger than in the
        // world that never saw the toggling.
        EXPECT_EQ(world.candidateCount(), fresh.candidateCount());
        for (ProxyId a = 0; a < defs.size(); ++a) {
            for (ProxyId b = a + 1; b < defs.size(); ++b) {
                ASSERT_EQ(world.Touching(a, b), fresh.Touching(a, b)) << a << "," << b;
            }
        }
    }
}

// Layers have a tree each: proxies on many layers (one out of the 32), some changing layer as they
// wander, still pair with everything they touch, and a cast on some layers finds exactly the
// proxies of those layers that lie on it, the nearest first.
TEST(PhysicsCollisionWorld, LayersChangingUnderRandomMotionMatchBruteForce) {
    std::mt19937 rng(4321);
    std::uniform_real_distribution<float> coord(0.0f, 8.0f);
    std::uniform_real_distribution<float> step(-0.3f, 0.3f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int layers[] = {0, 1, 2, 5, 31, 40};
    std::uniform_int_distribution<size_t> layerPick(0, std::size(layers) - 1);
    CollisionWorld world;
    std::vector<ProxyId> ids;
    for (int i = 0; i < 50; ++i) {
        ProxyDef def = unit(rng) < 0.5f ? PhysicsBoxAt({coord(rng), coord(rng)}, {0.6f, 0.5f})
                                        : PhysicsCircleAt({coord(rng), coord(rng)}, 0.4f);
        def.layer = layers[layerPick(rng)];
        ids.push_back(world.Add(def));
    }
    std::set<std::pair<ProxyId, ProxyId>> reported;
    for (int frame = 0; frame < 150; ++frame) {
        for (ProxyId id : ids) {
            CollisionPose pose = world.def(id).pose;
            pose.position = pose.position + Vec2{step(rng), step(rng)};
            world.SetPose(id, pose);
            // Roughly one move in twenty is followed by a layer change in the same frame, so a
            // proxy can change both before the step sees it.
            if (unit(rng) < 0.05f) {
                world.SetLayer(id, layers[layerPick(rng)]);
            }
        }
        const auto& result = world.Step();
        for (ProxyPair p : result.ended) {
            ASSERT_EQ(reported.erase(PhysicsPairKey(p.first, p.second)), 1u) << "frame " << frame;
        }
        for (ProxyPair p : result.begun) {
            ASSERT_TRUE(reported.insert(PhysicsPairKey(p.first, p.second)).second)
                << "frame " << frame;
        }
        ASSERT_EQ(reported, PhysicsTouchingByBruteForce(world, ids)) << "frame " << frame;

        const Vec2 a{coord(rng), coord(rng)};
        const Vec2 b{coord(rng), coord(rng)};
        // Includes the highest bit, for layer 31, beside two low ones; proxies on the other layers
        // must be left out of the cast.
        const uint32_t mask = (1u << 1) | (1u << 5) | (1u << 31);
        std::set<ProxyId> onLine;
        for (ProxyId id : ids) {
            const PlacedShape& shape = world.placed(id);
            // A start inside the shape counts as a hit by itself, so it is asked for separately
            // from the ray cast along the line.
            if (LayerMask{mask}.Contains(world.def(id).layer) &&
                (shape.Contains(a) || shape.RayCast(a, b, 1.0f))) {
                onLine.insert(id);
            }
        }
        const std::vector<ProxyHit> hits = world.LinecastAll(a, b, mask);
        std::set<ProxyId> found;
        for (const ProxyHit& hit : hits) {
            found.insert(hit.id);
        }
        // Compares which proxies are hit. The order along the line isn't covered by this, apart
        // from the first hit, which is checked next.
        ASSERT_EQ(found, onLine) << "frame " << frame;
        const auto first = world.Linecast(a, b, mask);
        ASSERT_EQ(first.has_value(), !hits.empty()) << "frame " << frame;
        if (first) {
            // Compares distances and not ids, so two proxies hit at the same distance can't fail
            // it.
            EXPECT_FLOAT_EQ(first->distance, hits.front().distance) << "frame " << frame;
        }
    }
}

// Most proxies stand still from step to step (a lawn of plants and cells) while a few change in
// each of the ways a proxy can: moving a little or jumping, a new shape, the trigger rule, the
// group, switched off and on, another layer's tree, removed and replaced. The pairs of the
// still ones are not tested again, yet what is reported stays what touches.
TEST(PhysicsCollisionWorld, PairsStayRightWhileMostProxiesStandStill) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> coord(0.0f, 6.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int layers[] = {0, 3, 31, 40};
    std::uniform_int_distribution<size_t> layerPick(0, std::size(layers) - 1);
    // The nine values match the cases of the switch; 8 falls to the default.
    std::uniform_int_distribution<int> changePick(0, 8);
    CollisionWorld world;
    auto randomDef = [&] {
        ProxyDef def = unit(rng) < 0.5f ? PhysicsBoxAt({coord(rng), coord(rng)}, {0.8f, 0.6f})
                                        : PhysicsCircleAt({coord(rng), coord(rng)}, 0.45f);
        def.isTrigger = unit(rng) < 0.7f;
        def.layer = layers[layerPick(rng)];
        return def;
    };
    std::vector<ProxyId> ids;
    for (int i = 0; i < 60; ++i) {
        ids.push_back(world.Add(randomDef()));
    }
    std::set<std::pair<ProxyId, ProxyId>> reported;
    for (int frame = 0; frame < 300; ++frame) {
        for (int n = 0; n < 3; ++n) {
            // The same proxy can be picked more than once in a frame, so several changes may pile
            // up on it before one step.
            const size_t which = static_cast<size_t>(unit(rng) * 0.999f * ids.size());
            const ProxyId id = ids[which];
            // A copy: the edits stay outside the world until Update hands the whole def back.
            ProxyDef def = world.def(id);
            switch (changePick(rng)) {
                case 0:
                    def.pose.position = def.pose.position + Vec2{0.05f, -0.05f};
                    break;
                case 1:
                    def.pose.position = {coord(rng), coord(rng)};
                    break;
                case 2:
                    // Both size and radius are scaled, so the change takes effect whether the
                    // shape is a box or a circle.
                    def.shape.size = def.shape.size * (unit(rng) < 0.5f ? 0.5f : 1.5f);
                    def.shape.radius *= unit(rng) < 0.5f ? 0.5f : 1.5f;
                    break;
                case 3:
                    // Flips a rule without moving anything, so pairs can begin or end with both
                    // proxies standing still.
                    def.isTrigger = !def.isTrigger;
                    break;
                case 4:
                    def.group = unit(rng) < 0.5f ? 0 : 1 + static_cast<uint64_t>(unit(rng) * 3);
                    break;
                case 5:
                    def.enabled = !def.enabled;
                    break;
                case 6:
                    def.layer = layers[layerPick(rng)];
                    break;
                case 7:
                    world.Remove(id);
                    ids[which] = world.Add(randomDef());
                    // Goes on with the next pick and skips the Update below, because the id was
                    // just removed from the world.
                    continue;
                default:
                    break;  // the same again: nothing changes
            }
            // Receives the full def even when one field or none differs. It has to bring about the
            // same pairs as the separate setters would.
            world.Update(id, def);
        }
        const auto& result = world.Step();
        for (ProxyPair p : result.ended) {
            ASSERT_EQ(reported.erase(PhysicsPairKey(p.first, p.second)), 1u) << "frame " << frame;
        }
        for (ProxyPair p : result.begun) {
            ASSERT_TRUE(reported.insert(PhysicsPairKey(p.first, p.second)).second)
                << "frame " << frame;
        }
        ASSERT_EQ(reported, PhysicsTouchingByBruteForce(world, ids)) << "frame " << frame;
    }
}

// Line casts ---------------------------------------------------------------------------------

struct PhysicsCastWorld {
    // No Step is run after the proxies are added, so the casts also show that queries don't wait
    // for one.
    CollisionWorld world;
    // Its sides on the line are at x 1.5 and 2.5; most expected distances in the cases follow from
    // the first.
    ProxyId near;   // box at x = 2
    // Meets the line from x 5.5 to 6.5.
    ProxyId far;    // circle at x = 6
    ProxyId other;  // box at x = 4 on layer 2
    ProxyId below;  // off the line
    PhysicsCastWorld() {
        near = world.Add(PhysicsBoxAt({2, 0}));
        far = world.Add(PhysicsCircleAt({6, 0}));
        ProxyDef d = PhysicsBoxAt({4, 0});
        d.layer = 2;
        other = world.Add(d);
        below = world.Add(PhysicsBoxAt({3, -3}));
    }
};

struct PhysicsCastCase {
    std::string name;
    Vec2 a;
    Vec2 b;
    uint32_t mask;
    // Indices and not ids, because the ids exist only once the world of the test is built. Listed
    // in the order the hits are expected.
    std::vector<int> expected;  // 0 near, 1 far, 2 other
    // Measured from the start of the line to the nearest hit; not looked at when no hit is
    // expected.
    float firstDistance;
};

void PrintTo(const PhysicsCastCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsLinecast : public ::testing::TestWithParam<PhysicsCastCase> {};

TEST_P(PhysicsLinecast, FindsHitsNearestFirst) {
    const PhysicsCastCase& c = GetParam();
    PhysicsCastWorld w;
    // The positions must agree with the numbers used in the cases' expected lists.
    const ProxyId byIndex[] = {w.near, w.far, w.other};
    const auto all = w.world.LinecastAll(c.a, c.b, c.mask);
    std::vector<ProxyId> expected;
    for (int index : c.expected) {
        expected.push_back(byIndex[index]);
    }
    std::vector<ProxyId> got;
    for (const ProxyHit& hit : all) {
        got.push_back(hit.id);
    }
    // Compares the sequence as well as the ids, so a correct set in the wrong order fails.
    EXPECT_EQ(got, expected);
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_LE(all[i - 1].distance, all[i].distance);
    }
    const auto first = w.world.Linecast(c.a, c.b, c.mask);
    ASSERT_EQ(first.has_value(), !expected.empty());
    if (first) {
        EXPECT_EQ(first->id, expected.front());
        EXPECT_NEAR(first->distance, c.firstDistance, 1e-4f);
        EXPECT_NEAR(all.front().distance, c.firstDistance, 1e-4f);
        const float length = (c.b - c.a).Length();
        // A line of zero length has no meaningful fraction, and the division is skipped for it.
        // Otherwise the fraction is the share of the line covered: a hit at 1.5 on a line of
        // length 10 gives 0.15.
        if (length > 0.0f) {
            EXPECT_NEAR(first->fraction, c.firstDistance / length, 1e-4f);
        }
    }
}

// Going backwards from x 10, the circle's edge at 6.5 is 3.5 away. The line that ends at 1.6 has
// just passed the box's side at 1.5 and counts. Starting at 4.0 with that box's layer masked out,
// the next hit is the circle at 5.5, 1.5 away. The diagonal crosses the first box's side at (1.5,
// 0), after 1.5 times the root of 2, and passes above the box on layer 2.
const PhysicsCastCase kPhysicsCastCases[] = {
    {"AlongTheLineAllLayers", {0, 0}, {10, 0}, 0xffffffffu, {0, 2, 1}, 1.5f},
    {"Backwards", {10, 0}, {0, 0}, 0xffffffffu, {1, 2, 0}, 3.5f},
    {"MaskSkipsLayer", {0, 0}, {10, 0}, 1u << 0, {0, 1}, 1.5f},
    {"MaskOnlyThatLayer", {0, 0}, {10, 0}, 1u << 2, {2}, 3.5f},
    {"EmptyMask", {0, 0}, {10, 0}, 0u, {}, 0.0f},
    {"StopsShort", {0, 0}, {3, 0}, 0xffffffffu, {0}, 1.5f},
    {"EndsInsideCounts", {0, 0}, {1.6f, 0}, 0xffffffffu, {0}, 1.5f},
    {"Misses", {0, 1}, {10, 1}, 0xffffffffu, {}, 0.0f},
    {"StartsInsideHitAtZero", {2.2f, 0}, {10, 0}, 0xffffffffu, {0, 2, 1}, 0.0f},
    {"StartsInsideCircle", {6.1f, 0.1f}, {0, 0.1f}, 0xffffffffu, {1, 2, 0}, 0.0f},
    {"StartsInsideMaskedOut", {4.0f, 0}, {10, 0}, 1u << 0, {1}, 1.5f},
    {"ZeroLengthInside", {2, 0}, {2, 0}, 0xffffffffu, {0}, 0.0f},
    {"ZeroLengthOutside", {0, 0}, {0, 0}, 0xffffffffu, {}, 0.0f},
    {"Diagonal", {0, -1.5f}, {4, 2.5f}, 0xffffffffu, {0}, 1.5f * 1.41421356f},
};

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLinecast, ::testing::ValuesIn(kPhysicsCastCases),
                         [](const auto& info) { return info.param.name; });

TEST(PhysicsCollisionWorld, LinecastReportsPointAndNormal) {
    PhysicsCastWorld w;
    // Off the centre line, so the hit's y of 0.25 must come from the line and not from the box's
    // centre.
    const auto box = w.world.Linecast({0, 0.25f}, {10, 0.25f});
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(box->point.y, 0.25f, 1e-5f);
    EXPECT_NEAR(box->normal.x, -1.0f, 1e-5f);
    // Straight down onto the circle at x 6: its top is at y 0.5, so the hit lies 4.5 below the
    // start and the normal points up. The line ends at the centre, and the entry point is what is
    // reported.
    const auto circle = w.world.Linecast({6, 5}, {6, 0});
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->id, w.far);
    EXPECT_NEAR(circle->point.y, 0.5f, 1e-5f);
    EXPECT_NEAR(circle->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(circle->distance, 4.5f, 1e-5f);
    // A cast that starts inside a shape has no surface to report: the point is the start itself
    // and the normal is zero.
    const auto inside = w.world.Linecast({2, 0}, {10, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->point, (Vec2{2, 0}));
    EXPECT_EQ(inside->normal, (Vec2{0, 0}));
}

// Turned by 45 degrees, the unit box points a corner at the line's start, at half its diagonal,
// 0.707, from the centre. The second cast starts 0.45 off the centre on both axes; the sum, 0.9,
// is beyond the 0.707 that bounds the diamond.
TEST(PhysicsCollisionWorld, RotatedBoxIsCastAgainstItsTurnedShape) {
    CollisionWorld world;
    const ProxyId diamond = world.Add(PhysicsBoxAt({3, 0}, {1, 1}, 45));
    const auto hit = world.Linecast({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, diamond);
    EXPECT_NEAR(hit->distance, 3.0f - 0.70710678f, 1e-4f);
    // Inside the unturned square's corner but outside the diamond.
    EXPECT_FALSE(world.Linecast({2.55f, 0.45f}, {2.55f, 2}).has_value());
}

// Two boxes in the same place are hit at the same distance. The one with the higher order is added
// first, so neither the lower id nor the earlier Add can give the expected result.
TEST(PhysicsCollisionWorld, TiesGoToTheLowerOrder) {
    CollisionWorld world;
    ProxyDef second = PhysicsBoxAt({2, 0});
    second.order = 2;
    ProxyDef first = PhysicsBoxAt({2, 0});
    first.order = 1;
    const ProxyId s = world.Add(second);
    const ProxyId f = world.Add(first);
    const auto hit = world.Linecast({0, 0}, {5, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, f);
    const auto all = world.LinecastAll({0, 0}, {5, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, f);
    EXPECT_EQ(all[1].id, s);
    // Both contain the start: both at distance 0, lower order first.
    const auto inside = world.LinecastAll({2, 0}, {5, 0});
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].id, f);
    // The single cast must break the tie as the full list does, also at distance 0.
    EXPECT_EQ(world.Linecast({2, 0}, {5, 0})->id, f);
}

// Overlap queries ----------------------------------------------------------------------------

TEST(PhysicsCollisionWorld, OverlapQueriesHonourShapeAndMask) {
    CollisionWorld world;
    // Reaches from -1 to 1, while the circle on layer 4 covers 0.8 to 1.8 on the x axis. The point
    // at x 0.9 is therefore in both.
    const ProxyId box = world.Add(PhysicsBoxAt({0, 0}, {2, 2}));
    ProxyDef d = PhysicsCircleAt({1.3f, 0}, 0.5f);
    d.layer = 4;
    const ProxyId circle = world.Add(d);
    // Turned upright, it is 0.2 wide and reaches from y 4 to y 6: (5, 5.9) is inside, (5.5, 5) is
    // beside it.
    const ProxyId turned = world.Add(PhysicsBoxAt({5, 5}, {2, 0.2f}, 90));

    EXPECT_EQ(world.OverlapPoint({0.9f, 0}), (std::vector<ProxyId>{box, circle}));
    EXPECT_EQ(world.OverlapPoint({0.9f, 0}, 1u << 4), (std::vector<ProxyId>{circle}));
    EXPECT_EQ(world.OverlapPoint({1.9f, 0.4f}), (std::vector<ProxyId>{}));  // beyond both
    EXPECT_EQ(world.OverlapPoint({5, 5.9f}), (std::vector<ProxyId>{turned}));
    EXPECT_TRUE(world.OverlapPoint({5.5f, 5}).empty());

    // With a radius of 1.25 the query reaches down to x 1.75, past the circle's edge at 1.8 but
    // short of the box's at 1.0. With 2.05 it reaches 0.95 and finds both.
    EXPECT_EQ(world.OverlapCircle({3, 0}, 1.25f), (std::vector<ProxyId>{circle}));
    EXPECT_EQ(world.OverlapCircle({3, 0}, 2.05f), (std::vector<ProxyId>{box, circle}));
    // The query box ends at y 4.05 and just meets the upright box, which starts at 4. The same
    // query with the mask for layer 4 finds nothing.
    EXPECT_EQ(world.OverlapBox({5, 3.8f}, {0.5f, 0.5f}), (std::vector<ProxyId>{turned}));
    EXPECT_TRUE(world.OverlapBox({5, 3.8f}, {0.5f, 0.5f}, 0.0f, 1u << 4).empty());
    // Lies wholly inside the box without crossing its edges, which still counts as an overlap.
    EXPECT_EQ(world.OverlapBox({0, 0}, {0.1f, 0.1f}), (std::vector<ProxyId>{box}));
}

TEST(PhysicsCollisionWorld, QueriesSeeMovesBeforeTheStep) {
    CollisionWorld world;
    const ProxyId a = world.Add(PhysicsBoxAt({0, 0}));
    // No Step runs in this test: the move must be visible to queries and bounds at once, at the
    // new place and no longer at the old one.
    world.SetPose(a, {{7, 0}});
    EXPECT_TRUE(world.OverlapPoint({0, 0}).empty());
    EXPECT_EQ(world.OverlapPoint({7, 0}), std::vector<ProxyId>{a});
    // The tight bounds of the shape, 0.5 to each side of x 7, without the margin the tree adds.
    // The values are exact in floating point, so they are compared for equality.
    const Bounds2D b = world.bounds(a);
    EXPECT_EQ(b.min, (Vec2{6.5f, -0.5f}));
    EXPECT_EQ(b.max, (Vec2{7.5f, 0.5f}));
}

}  // namespace
}  // namespace engine
