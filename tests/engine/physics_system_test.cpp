/*
 * Puts boxes and circles into a small test world, runs steps, and checks which trigger callbacks
 * arrive and what the physics queries find. Each object built by the fixture helpers carries a
 * recorder that appends one line per callback to a shared list, and a test takes that list and
 * compares it whole, so order and repeats count as much as content. Places and sizes are chosen so
 * that overlaps can be worked out by hand from half widths. Moves and field edits reach the
 * callbacks at the next step, while disabling and deactivating deliver exits at once. The later
 * tests cover queries, the registered fields, copying, and colliders in a world that has no
 * physics system.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using ContactLines = std::vector<std::string>;

// Writes "<object> enter|exit <other object>" for every trigger callback it receives.
class ContactRecorder : public Component {
  public:
    // Null until Record sets it; a recorder without a list writes nothing but still runs its
    // hooks.
    ContactLines* lines = nullptr;
    // Tells two recorders on one object apart: with "#2" the line reads "A#2 enter B".
    std::string suffix;
    // Hooks let a test change the scene from inside a callback, while the system is still
    // delivering.
    std::function<void(Collider2D&)> onEnter;
    std::function<void(Collider2D&)> onExit;

    void OnTriggerEnter2D(Collider2D& other) override {
        // The line is written before the hook runs, so exits that the hook causes land after the
        // enter that caused them.
        Write("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override {
        Write("exit", other);
        if (onExit) {
            onExit(other);
        }
    }

  private:
    // Reads the name of the other collider's object, so that object must still be alive during the
    // callback, also for an exit caused by its destruction.
    void Write(const char* what, Collider2D& other) {
        if (lines != nullptr) {
            lines->push_back(gameObject().name() + suffix + " " + what + " " +
                             other.gameObject().name());
        }
    }
};

// Gives each test a fresh world with a physics system and helpers that build recorded objects.
class PhysicsSystemTest : public ::testing::Test {
  protected:
    PhysicsSystemTest() {
        // Registers the collider types only if the world's registry does not have them yet, so
        // they are not registered twice.
        if (t.types.Find("BoxCollider2D") == nullptr) {
            RegisterPhysicsTypes(t.types);
        }
        // The system is added before any test creates a collider. The world takes ownership, and
        // the fixture keeps a plain pointer for queries.
        physics = &t.world().AddSystem(std::make_unique<PhysicsSystem>());
    }

    World& world() { return t.world(); }
    // Leaves an empty list behind, so each comparison covers only the callbacks since the previous
    // Take.
    ContactLines Take() { return std::exchange(lines, {}); }

    // Each call adds one more recorder, even to an object that has one. All of them share the
    // fixture's list, which shows the order between objects.
    ContactRecorder& Record(GameObject& object, std::string suffix = "") {
        auto* recorder = object.AddComponent<ContactRecorder>();
        recorder->lines = &lines;
        recorder->suffix = std::move(suffix);
        return *recorder;
    }
    GameObject& Box(std::string name, Vec2 position, Vec2 size = {1, 1},
                    Transform* parent = nullptr) {
        // The position is set before the collider is added, so a query made before the first step
        // already finds the box there. A box is centred on its position: the default size at x = 0
        // covers -0.5 to 0.5.
        GameObject& object = world().CreateObject(std::move(name), parent);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider2D>()->size = size;
        Record(object);
        return object;
    }
    // The default radius of 0.5 reaches as far along the axes as the default box.
    GameObject& Circle(std::string name, Vec2 position, float radius = 0.5f) {
        GameObject& object = world().CreateObject(std::move(name));
        object.transform().SetPosition(position);
        object.AddComponent<CircleCollider2D>()->radius = radius;
        Record(object);
        return object;
    }

    // Before the world: tearing the world down still delivers exits.
    ContactLines lines;
    testing_support::TestWorld t;
    // Not owned; valid as long as the world in t.
    PhysicsSystem* physics = nullptr;
};

// Enter and exit -----------------------------------------------------------------------------

TEST_F(PhysicsSystemTest, EnterAndExitReachBothObjectsInCreationOrder) {
    GameObject& a = Box("A", {0, 0});
    GameObject& b = Circle("B", {5, 0});
    t.Step();
    EXPECT_TRUE(Take().empty());

    // The circle now starts at x = 0.3 and A ends at 0.5, so they overlap by 0.2.
    b.transform().SetPosition(Vec3{0.8f, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "B enter A"}));
    t.Step();
    EXPECT_TRUE(Take().empty()) << "no repeats while the overlap lasts";

    // This time the other object moves: A ends at -2.5, well short of B at 0.3.
    a.transform().SetPosition(Vec3{-3, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A exit B", "B exit A"}));
}

TEST_F(PhysicsSystemTest, EveryComponentOfEachObjectReceives) {
    GameObject& a = Box("A", {0, 0});
    Record(a, "#2");
    Box("B", {0.5f, 0});
    t.Step();
    // Both recorders of A hear before B does: delivery goes through one object's components, then
    // the other's.
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "A#2 enter B", "B enter A"}));
}

TEST_F(PhysicsSystemTest, ExitsComeBeforeEntersAndPairsGoInCreationOrder) {
    // M covers -0.1 to 0.1, P covers 0 to 1 and Q covers -1 to 0. M overlaps both, while P and Q
    // share only the edge at x = 0, which counts as an overlap too.
    GameObject& mover = Box("M", {0, 0}, {0.2f, 0.2f});
    Box("P", {0.5f, 0});
    Box("Q", {-0.5f, 0});
    t.Step();
    // Pairs are sorted by their earlier object, then by the later one: M with P, M with Q, P with
    // Q.
    EXPECT_EQ(Take(), (ContactLines{"M enter P", "P enter M", "M enter Q", "Q enter M", "P enter Q",
                                    "Q enter P"}));
    // One step now ends two pairs and begins one. P and Q have not moved, so their lasting pair
    // adds no line.
    mover.transform().SetPosition(Vec3{3, 0});
    Box("R", {3, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"M exit P", "P exit M", "M exit Q", "Q exit M", "M enter R",
                                    "R enter M"}));
}

TEST_F(PhysicsSystemTest, CollidersOfOneObjectNeverTouchEachOther) {
    GameObject& a = Box("A", {0, 0});
    // The circle lies on the same centre as A's own box, the fullest overlap two colliders can
    // have, and still nothing is reported.
    a.AddComponent<CircleCollider2D>();
    t.Step();
    EXPECT_TRUE(Take().empty());
    // B starts at x = 0.2 and both colliders of A end at 0.5, so two separate pairs begin.
    Box("B", {0.7f, 0});
    t.Step();
    // One enter per collider of A.
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "B enter A", "A enter B", "B enter A"}));
}

TEST_F(PhysicsSystemTest, ChildColliderFollowsParentScaleAndRotation) {
    GameObject& parent = world().CreateObject("parent");
    parent.transform().SetPosition(Vec3{10, 0});
    parent.transform().SetLocalScale(Vec3{2, 2, 1});
    GameObject& child = world().CreateObject("C", &parent.transform());
    auto* box = child.AddComponent<BoxCollider2D>();
    box->offset = {1, 0};
    Record(child);
    // Offset (1, 0) scaled by 2: centre (12, 0), two units wide.
    EXPECT_NEAR(box->bounds().min.x, 11.0f, 1e-5f);
    EXPECT_NEAR(box->bounds().max.x, 13.0f, 1e-5f);
    // B starts at 12.9, just inside the child's right edge at 13.
    Box("B", {13.4f, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"C enter B", "B enter C"}));
    // Turned a quarter: the offset now points up, away from B.
    parent.transform().SetRotation(90);
    t.Step();
    // After the turn the child's centre is (10, 2) and it covers y from 1 to 3, above B, whose top
    // is at 0.5. The points below check both places: (10, 2.9) is just under the new top edge, and
    // (12, 0) was the old centre.
    EXPECT_EQ(Take(), (ContactLines{"C exit B", "B exit C"}));
    EXPECT_TRUE(box->OverlapPoint({10, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({12, 0}));
}

// A collider that stood still for some frames is not placed again from its transforms until
// one of them changes; every way of changing its place through its object or an ancestor is
// seen at the next step (the collider two levels down, touching B until the change).
struct PhysicsMoveCase {
    // Shown on failure, and turned into the test's name further down, so it must stay unique once
    // spaces and commas have become underscores.
    const char* name;
    // Makes exactly one change that takes C off B; the test then allows a single step for it to be
    // noticed.
    std::function<void(GameObject& top, GameObject& middle, GameObject& leaf, GameObject& away)>
        move;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// case.
void PrintTo(const PhysicsMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsMoves : public PhysicsSystemTest,
                     public ::testing::WithParamInterface<PhysicsMoveCase> {};

TEST_P(PhysicsMoves, AStillColliderFollowsEveryChangeOfItsPlace) {
    GameObject& top = world().CreateObject("top");
    GameObject& middle = world().CreateObject("middle", &top.transform());
    GameObject& leaf = world().CreateObject("C", &middle.transform());
    // C covers x from 0.5 to 1.5 and B from 0.7 to 1.7. Each case in the table must move C clear
    // of that range or off B's height, -0.5 to 0.5.
    leaf.transform().SetLocalPosition(Vec3{1, 0});
    leaf.AddComponent<BoxCollider2D>();
    Record(leaf);
    GameObject& away = world().CreateObject("away");
    away.transform().SetPosition(Vec3{40, 40});
    Box("B", {1.2f, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"C enter B", "B enter C"}));
    // Three steps without a change, so that the collider counts as still before it is moved.
    t.Step(3);
    top.transform().SetLocalPosition(Vec3{0, 0});  // the same again: no change
    t.Step();
    EXPECT_EQ(Take(), ContactLines{});
    GetParam().move(top, middle, leaf, away);
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"C exit B", "B exit C"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsMoves,
    ::testing::Values(
        PhysicsMoveCase{"top position",
                        [](GameObject& top, GameObject&, GameObject&, GameObject&) {
                            // C's centre goes to (1, 5), so its lower edge at 4.5 is far above B.
                            top.transform().SetPosition(Vec3{0, 5});
                        }},
        PhysicsMoveCase{"middle local position",
                        [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
                            // C's centre goes to x = -2 and its right edge to -1.5.
                            middle.transform().SetLocalPosition(Vec3{-3, 0});
                        }},
        PhysicsMoveCase{"top rotation", [](GameObject& top, GameObject&, GameObject&,
                                           GameObject&) { top.transform().SetRotation(180); }},
        PhysicsMoveCase{"middle local rotation",
                        [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
                            // The leaf's local (1, 0) turns into (0, 1), so C covers x from -0.5
                            // to 0.5 and B starts at 0.7.
                            middle.transform().SetLocalRotation(90);
                        }},
        PhysicsMoveCase{"middle scale",
                        [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
                            // Scale acts on both the leaf's offset and its size: centre at x = 4,
                            // four units wide, so C covers 2 to 6 and B ends at 1.7.
                            middle.transform().SetLocalScale(Vec3{4, 4, 1});
                        }},
        PhysicsMoveCase{"own position",
                        [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
                            leaf.transform().SetPosition(Vec3{1, 5});
                        }},
        PhysicsMoveCase{"middle to another parent, keeping its local place",
                        [](GameObject&, GameObject& middle, GameObject&, GameObject& away) {
                            // With false the local place is kept and the world place changes: C
                            // lands at (41, 40). Keeping the world place would leave C on B and
                            // give no exit.
                            middle.transform().SetParent(&away.transform(), false);
                        }},
        PhysicsMoveCase{"own parent, keeping its local place",
                        [](GameObject&, GameObject&, GameObject& leaf, GameObject& away) {
                            // The leaf skips the middle object here, but its local (1, 0) under
                            // the new parent gives the same (41, 40).
                            leaf.transform().SetParent(&away.transform(), false);
                        }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // GoogleTest accepts only letters, digits and underscores in these names, so "top
            // position" becomes "top_position". The cast is needed because isalnum is undefined
            // for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(PhysicsSystemTest, FieldChangesTakeEffectAtTheNextStep) {
    GameObject& a = Box("A", {0, 0});
    Circle("B", {2, 0}, 0.5f);
    t.Step();
    // The wider box ends at x = 1.5, exactly where the circle begins; touching is enough.
    a.GetComponent<BoxCollider2D>()->size = {3, 1};
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "B enter A"}));
    // The object stays where it is, but its box now covers -4.5 to -1.5.
    a.GetComponent<BoxCollider2D>()->offset = {-3, 0};
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A exit B", "B exit A"}));
}

TEST_F(PhysicsSystemTest, NonTriggerPairsStaySilent) {
    GameObject& a = Box("A", {0, 0});
    GameObject& b = Box("B", {0.5f, 0});
    // Colliders start as triggers, so both have to be switched off for a silent pair.
    a.GetComponent<BoxCollider2D>()->isTrigger = false;
    b.GetComponent<BoxCollider2D>()->isTrigger = false;
    t.Step();
    EXPECT_TRUE(Take().empty());
    // One trigger in the pair is enough for both objects to be told, and an overlap that already
    // exists is then reported as an enter.
    b.GetComponent<BoxCollider2D>()->isTrigger = true;
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "B enter A"}));
}

// Switching a collider off -----------------------------------------------------------------

struct PhysicsSwitchOffCase {
    // Used unchanged as the test's name, so letters and digits only.
    std::string name;
    // Acts on the scene: A and B overlap, B is a child of P.
    std::function<void(World&, GameObject& a, GameObject& b, GameObject& p)> act;
    // True for disabling and deactivating. False for Destroy, which takes effect during the next
    // step.
    bool delivered_at_once;  // before the next step
    ContactLines expected;
};

void PrintTo(const PhysicsSwitchOffCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsSwitchOff : public PhysicsSystemTest,
                         public ::testing::WithParamInterface<PhysicsSwitchOffCase> {};

TEST_P(PhysicsSwitchOff, DeliversExits) {
    const PhysicsSwitchOffCase& c = GetParam();
    GameObject& a = Box("A", {0, 0});
    GameObject& p = world().CreateObject("P");
    GameObject& b = Box("B", {0.5f, 0}, {1, 1}, &p.transform());
    t.Step();
    // Stops here on failure, since the exits below mean nothing without the pair.
    ASSERT_EQ(Take(), (ContactLines{"A enter B", "B enter A"}));

    c.act(world(), a, b, p);
    if (!c.delivered_at_once) {
        // Checks that nothing arrived early; otherwise a late case that delivered at once would
        // pass unnoticed.
        EXPECT_TRUE(Take().empty());
        t.Step();
    }
    EXPECT_EQ(Take(), c.expected);
    t.Step();
    t.Step();
    EXPECT_TRUE(Take().empty()) << "exits are delivered once";
}

const PhysicsSwitchOffCase kPhysicsSwitchOffCases[] = {
    {"DisableOwnCollider",
     [](World&, GameObject&, GameObject& b, GameObject&) {
         b.GetComponent<BoxCollider2D>()->SetEnabled(false);
     },
     true, ContactLines{"A exit B", "B exit A"}},
    {"DisableOtherCollider",
     [](World&, GameObject& a, GameObject&, GameObject&) {
         a.GetComponent<BoxCollider2D>()->SetEnabled(false);
     },
     true, ContactLines{"A exit B", "B exit A"}},
    {"DeactivateObject",
     [](World&, GameObject&, GameObject& b, GameObject&) { b.SetActive(false); }, true,
     ContactLines{"A exit B", "B exit A"}},
    {"DeactivateParent",
     [](World&, GameObject&, GameObject&, GameObject& p) { p.SetActive(false); }, true,
     ContactLines{"A exit B", "B exit A"}},
    {"DestroyCollider",
     [](World& w, GameObject&, GameObject& b, GameObject&) {
         // Only the collider goes. B and its recorder live on, so both sides hear the exit, unlike
         // the cases below that destroy the whole object.
         w.Destroy(*b.GetComponent<BoxCollider2D>());
     },
     false, ContactLines{"A exit B", "B exit A"}},
    // The destroyed object's own components are going too: only the other side hears.
    {"DestroyObject", [](World& w, GameObject&, GameObject& b, GameObject&) { w.Destroy(b); },
     false, ContactLines{"A exit B"}},
    {"DestroyParent", [](World& w, GameObject&, GameObject&, GameObject& p) { w.Destroy(p); },
     false, ContactLines{"A exit B"}},
    {"DestroyOtherObject", [](World& w, GameObject& a, GameObject&, GameObject&) { w.Destroy(a); },
     false, ContactLines{"B exit A"}},
};

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsSwitchOff, ::testing::ValuesIn(kPhysicsSwitchOffCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsSystemTest, DelayedDestroyDeliversExitWhenItHappens) {
    Box("A", {0, 0});
    GameObject& b = Box("B", {0.5f, 0});
    t.Step();
    Take();
    world().Destroy(b, 0.1);
    // These three steps must add up to less than the delay of 0.1 seconds; the longer run below
    // then passes it.
    t.Step(3);
    EXPECT_TRUE(Take().empty());
    t.StepSeconds(0.1);
    EXPECT_EQ(Take(), (ContactLines{"A exit B"}));
}

TEST_F(PhysicsSystemTest, SwitchedBackOnEntersAgainAtTheNextStep) {
    Box("A", {0, 0});
    GameObject& b = Box("B", {0.5f, 0});
    t.Step();
    Take();
    // Off and on again between two steps does not cancel out: the exit is delivered during the
    // first call, and the enter waits for the step.
    b.SetActive(false);
    b.SetActive(true);
    EXPECT_EQ(Take(), (ContactLines{"A exit B", "B exit A"}));
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "B enter A"}));
}

// Callbacks that change the scene ----------------------------------------------------------

TEST_F(PhysicsSystemTest, EnterThatSwitchesTheOtherOffEndsThePairAtOnce) {
    GameObject& a = Box("A", {0, 0});
    GameObject& b = Box("B", {0.5f, 0});
    // Deactivating B delivers both exits inside A's enter callback, before B has had its turn.
    a.GetComponent<ContactRecorder>()->onEnter = [&b](Collider2D&) { b.SetActive(false); };
    t.Step();
    // B's enter would come after its exit: it is dropped.
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "A exit B", "B exit A"}));
    t.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsSystemTest, EnterThatDisablesItsOwnColliderEndsThePair) {
    GameObject& a = Box("A", {0, 0});
    Box("B", {0.5f, 0});
    Record(a, "#2");
    a.GetComponent<ContactRecorder>()->onEnter = [&a](Collider2D&) {
        a.GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    t.Step();
    // The second recorder and B get an exit without having had an enter: the pair ended while only
    // the first recorder had been told. Code that pairs enters with exits has to allow for this.
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "A exit B", "A#2 exit B", "B exit A"}));
}

// All three boxes overlap one another, so A-B, A-C and B-C wait in that order when the first
// callback switches C off. The two pairs with C are dropped without an enter or an exit.
TEST_F(PhysicsSystemTest, PairsOfAColliderSwitchedOffMidDeliveryAreSkipped) {
    GameObject& a = Box("A", {0, 0});
    Box("B", {0.2f, 0});
    GameObject& c = Box("C", {-0.2f, 0});
    a.GetComponent<ContactRecorder>()->onEnter = [&c](Collider2D& other) {
        // Without this check the later enter with C would switch C off again and spoil the second
        // half of the test.
        if (other.gameObject().name() == "B") {
            c.SetActive(false);
        }
    };
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter B", "B enter A"}));
    c.SetActive(true);
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter C", "C enter A", "B enter C", "C enter B"}));
}

TEST_F(PhysicsSystemTest, ProjectileThatDestroysItselfOnHit) {
    GameObject& shot = Circle("S", {-3, 0}, 0.1f);
    Box("M", {0, 0});
    shot.GetComponent<ContactRecorder>()->onEnter = [this, &shot](Collider2D&) {
        world().Destroy(shot);
    };
    t.Step();
    // The shot now reaches from -0.55 to -0.35, across M's left edge at -0.5.
    shot.transform().SetPosition(Vec3{-0.45f, 0});
    t.Step();
    // Destroying the shot in its own callback does not stop the enter from reaching M. M's exit
    // follows within the same step, and the shot itself gets none.
    EXPECT_EQ(Take(), (ContactLines{"S enter M", "M enter S", "M exit S"}));
    EXPECT_EQ(physics->colliderCount(), 1u);
}

TEST_F(PhysicsSystemTest, ExitThatDestroysAndCreatesObjects) {
    GameObject& a = Box("A", {0, 0});
    GameObject& b = Box("B", {0.5f, 0});
    // The hook both removes an object and adds one with a new collider while exits are being
    // delivered.
    b.GetComponent<ContactRecorder>()->onExit = [this, &b](Collider2D&) {
        world().Destroy(b);
        Box("N", {0, 0});
    };
    t.Step();
    Take();
    a.transform().SetPosition(Vec3{-5, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A exit B", "B exit A"}));
    t.Step();
    EXPECT_TRUE(Take().empty()) << "N overlaps nothing";
    a.transform().SetPosition(Vec3{0, 0});
    t.Step();
    EXPECT_EQ(Take(), (ContactLines{"A enter N", "N enter A"}));
}

// Queries ------------------------------------------------------------------------------------

TEST_F(PhysicsSystemTest, LinecastsReturnCollidersNearestFirstUnderAMask) {
    const int plants = world().layers().IndexOf("Plants");
    const int zombies = world().layers().IndexOf("Zombies");
    // The farthest object is created first, so an answer in creation order would not pass for one
    // sorted by distance.
    GameObject& far = Box("far", {6, 0});
    GameObject& near = Circle("near", {2, 0});
    GameObject& plant = Box("plant", {4, 0});
    far.SetLayer(zombies);
    near.SetLayer(zombies);
    plant.SetLayer(plants);
    t.Step();

    const LayerMask zombieMask{world().layers().Mask({"Zombies"})};
    const RaycastHit2D first = physics->Linecast({0, 0}, {10, 0}, zombieMask);
    ASSERT_TRUE(first);
    EXPECT_EQ(&first.collider->gameObject(), &near);
    // The circle at x = 2 with radius 0.5 is first met at 1.5.
    EXPECT_NEAR(first.distance, 1.5f, 1e-5f);
    EXPECT_NEAR(first.point.x, 1.5f, 1e-5f);

    std::vector<std::string> names;
    for (const RaycastHit2D& hit : physics->LinecastAll({0, 0}, {10, 0})) {
        names.push_back(hit.collider->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"near", "plant", "far"}));
    EXPECT_EQ(physics->LinecastAll({0, 0}, {10, 0}, zombieMask).size(), 2u);
    // Into a list the caller keeps: each cast replaces what the list held.
    std::vector<RaycastHit2D> kept;
    physics->LinecastAll({0, 0}, {10, 0}, PhysicsSystem::kAllLayers, kept);
    EXPECT_EQ(kept.size(), 3u);
    physics->LinecastAll({0, 0}, {10, 0}, zombieMask.value, kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(&kept[0].collider->gameObject(), &near);
    EXPECT_EQ(&kept[1].collider->gameObject(), &far);
    // This line runs at y = 3, above everything in the scene, and must clear the two hits left
    // from the cast before.
    physics->LinecastAll({0, 3}, {10, 3}, PhysicsSystem::kAllLayers, kept);
    EXPECT_TRUE(kept.empty());
    // A mask with no bits matches no layer, even though the line crosses three colliders.
    EXPECT_FALSE(physics->Linecast({0, 0}, {10, 0}, LayerMask{0}));
    EXPECT_FALSE(physics->Linecast({0, 3}, {10, 3}));

    // From inside the plant: hit at distance 0.
    const RaycastHit2D inside = physics->Linecast({4.2f, 0}, {10, 0}, 1u << plants);
    ASSERT_TRUE(inside);
    EXPECT_EQ(&inside.collider->gameObject(), &plant);
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(PhysicsSystemTest, TiesGoToTheEarlierCreatedCollider) {
    GameObject& first = Box("first", {3, 0});
    // All three boxes share one place, so each is hit at distance 2.5 and only the order of
    // creation can decide. If switching back on put a collider at the end, "second" would come
    // first.
    Box("second", {3, 0});
    GameObject& third = Box("third", {3, 0});
    t.Step();
    // Switching one off and on keeps its place in the order.
    first.SetActive(false);
    first.SetActive(true);
    third.SetActive(false);
    third.SetActive(true);
    t.Step();
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : physics->LinecastAll({0, 0}, {10, 0})) {
        names.push_back(hit.collider->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(&physics->Linecast({0, 0}, {10, 0}).collider->gameObject(), &first);
    const auto picked = physics->OverlapPoint({3, 0});
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(&picked.front()->gameObject(), &first);
}

TEST_F(PhysicsSystemTest, QueriesSeeMovesAfterSyncOrTheNextStep) {
    GameObject& a = Box("A", {5, 0});
    EXPECT_EQ(physics->OverlapPoint({5, 0}).size(), 1u) << "found from the moment it is on";
    // Queries use the places stored at the last step or sync, so the move stays unseen until
    // SyncTransforms.
    a.transform().SetPosition(Vec3{8, 0});
    EXPECT_EQ(physics->OverlapPoint({5, 0}).size(), 1u) << "not synced yet";
    physics->SyncTransforms();
    EXPECT_TRUE(physics->OverlapPoint({5, 0}).empty());
    EXPECT_EQ(physics->OverlapPoint({8, 0}).size(), 1u);
    a.transform().SetPosition(Vec3{0, 0});
    t.Step();
    // The circle reaches back to x = 0.4, inside A's edge at 0.5. The box below covers y from 0.45
    // to 0.95, so its size is a full width, not a half width; the one after it starts at 0.65,
    // above A.
    EXPECT_EQ(physics->OverlapCircle({0.9f, 0}, 0.5f).size(), 1u);
    EXPECT_EQ(physics->OverlapBox({0, 0.7f}, {0.5f, 0.5f}).size(), 1u);
    EXPECT_TRUE(physics->OverlapBox({0, 0.9f}, {0.5f, 0.5f}, 0.0f, 1u << 5).empty());
}

TEST_F(PhysicsSystemTest, SwitchedOffCollidersAreNotFound) {
    GameObject& a = Box("A", {0, 0});
    auto* box = a.GetComponent<BoxCollider2D>();
    t.Step();
    EXPECT_TRUE(box->OverlapPoint({0.4f, 0.4f}));
    box->SetEnabled(false);
    // The collider's own test answers no as well while it is off, not just the system's queries.
    EXPECT_FALSE(box->OverlapPoint({0.4f, 0.4f}));
    EXPECT_TRUE(physics->OverlapPoint({0, 0}).empty());
    EXPECT_FALSE(physics->Linecast({-2, 0}, {2, 0}));
    // The count drops without a step, and switching on below brings the box back just as quickly.
    EXPECT_EQ(physics->colliderCount(), 0u);
    box->SetEnabled(true);
    EXPECT_EQ(physics->OverlapPoint({0, 0}).size(), 1u);
}

TEST_F(PhysicsSystemTest, ColliderReportsLayerAndBounds) {
    GameObject& a = world().CreateObject("A");
    a.SetLayer(3);
    a.transform().SetPosition(Vec3{1, 2});
    auto* circle = a.AddComponent<CircleCollider2D>();
    circle->radius = 0.25f;
    circle->offset = {0.5f, 0};
    EXPECT_EQ(circle->attachedLayer(), 3);
    // Exact comparison works because 1.5, 0.5 and 0.25 have exact binary forms. The centre is 1 +
    // 0.5 and the size twice the radius.
    EXPECT_EQ(circle->bounds().center(), (Vec2{1.5f, 2}));
    EXPECT_EQ(circle->bounds().size(), (Vec2{0.5f, 0.5f}));
    // This point is 0.2 from the centre, within the radius of 0.25; the next one is 0.3 away.
    EXPECT_TRUE(circle->OverlapPoint({1.7f, 2}));
    EXPECT_FALSE(circle->OverlapPoint({1.2f, 2}));
}

// Registration -----------------------------------------------------------------------------

TEST_F(PhysicsSystemTest, CollidersAreRegisteredWithTheirFields) {
    struct Expected {
        const char* type;
        std::vector<std::string> fields;
    };
    for (const Expected& e : {Expected{"BoxCollider2D", {"isTrigger", "offset", "size"}},
                              Expected{"CircleCollider2D", {"isTrigger", "offset", "radius"}}}) {
        const TypeInfo* info = t.types.Find(e.type);
        ASSERT_NE(info, nullptr) << e.type;
        EXPECT_TRUE(info->isComponent());
        std::vector<std::string> names;
        for (const FieldInfo* field : info->AllFields()) {
            names.push_back(field->name);
        }
        // The order is checked too: the two fields common to both colliders come first, then the
        // one of the type itself.
        EXPECT_EQ(names, e.fields) << e.type;
    }
    // Built through the registry without any object, so the values below are the types' defaults.
    auto made = t.types.Find("BoxCollider2D")->CreateComponent();
    auto* box = dynamic_cast<BoxCollider2D*>(made.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vec2{1, 1}));
    EXPECT_EQ(dynamic_cast<CircleCollider2D&>(*t.types.Find("CircleCollider2D")->CreateComponent())
                  .radius,
              0.5f);
}

TEST_F(PhysicsSystemTest, CopiesOfATemplateCarryColliderFields) {
    GameObject& original = world().CreateObject("T");
    auto* box = original.AddComponent<BoxCollider2D>();
    box->size = {2, 0.5f};
    box->offset = {0.25f, 0};
    box->isTrigger = false;
    auto* circle = original.AddComponent<CircleCollider2D>();
    circle->radius = 1.5f;
    GameObject& copy = world().Instantiate(original, Vec3{4, 0});
    const auto* copiedBox = copy.GetComponent<BoxCollider2D>();
    ASSERT_NE(copiedBox, nullptr);
    EXPECT_EQ(copiedBox->size, (Vec2{2, 0.5f}));
    EXPECT_EQ(copiedBox->offset, (Vec2{0.25f, 0}));
    EXPECT_FALSE(copiedBox->isTrigger);
    EXPECT_EQ(copy.GetComponent<CircleCollider2D>()->radius, 1.5f);
    // No step runs before this query, so the fields must be in place when the copy's colliders
    // join. The copied box covers x from 3.25 to 5.25 and the circle 2.5 to 5.5; with default
    // sizes neither would reach 5.2. Colliders that are not triggers are found too.
    EXPECT_EQ(physics->OverlapPoint({5.2f, 0}).size(), 2u) << "the copy is in the system";
}

// Uses no fixture, because the fixture adds the system this test has to do without.
TEST(PhysicsWithoutSystem, CollidersWorkWithoutAPhysicsSystem) {
    testing_support::TestWorld t;
    GameObject& a = t.world().CreateObject("A");
    auto* box = a.AddComponent<BoxCollider2D>();
    t.Step();
    EXPECT_TRUE(box->OverlapPoint({0, 0}));
    // Switching off and destroying must also work with no system to tell; getting to the end is
    // the check.
    a.SetActive(false);
    t.world().Destroy(a);
    t.Step();
}

}  // namespace
}  // namespace engine
