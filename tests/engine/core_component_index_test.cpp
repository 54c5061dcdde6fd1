// World::FindObjectOfType and FindObjectsOfType look a final class up in the world's index of
// components by class; what they find, and in which order, must be what a walk through the roots
// and their children finds, whatever happened to the scene in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Reflect.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// The class the searches below ask for; IndexedOther shares objects with it and must not turn up
// in the results.
class IndexedLeaf final : public Component {};
class IndexedOther final : public Component {};
// Adds a leaf to its object when it awakes, and another to a new child when it is destroyed.
class IndexedSpawner final : public Component {
  public:
    void Awake() override { gameObject().AddComponent<IndexedLeaf>(); }
    void OnDestroy() override {
        // The child is made under an object whose destruction is already running, so a leaf enters
        // the index while its tree is on the way out of the scene.
        GameObject& late = world().CreateObject("late", &transform());
        late.AddComponent<IndexedLeaf>();
    }
};

// The walk the index stands for.
std::vector<IndexedLeaf*> WalkedLeaves(const World& world, bool includeInactive) {
    std::vector<IndexedLeaf*> found;
    // Roots are taken in the world's order and each tree's leaves are appended in tree order, so
    // the order of this vector is the order the index must give.
    for (GameObject* root : world.roots()) {
        for (IndexedLeaf* leaf : root->GetComponentsInChildren<IndexedLeaf>(includeInactive)) {
            found.push_back(leaf);
        }
    }
    return found;
}

// Walks with the single-result lookup instead of taking the front of WalkedLeaves, and stops at
// the first root that has a match. Null means that no root had one.
IndexedLeaf* FirstWalkedLeaf(const World& world, bool includeInactive) {
    for (GameObject* root : world.roots()) {
        if (auto* leaf = root->GetComponentInChildren<IndexedLeaf>(includeInactive)) {
            return leaf;
        }
    }
    return nullptr;
}

// Compares both searches with both walks, first for active objects and then with the inactive ones
// too. The text in `when` goes into the failure trace, which tells one check of a test from the
// next.
void ExpectFoundAsWalked(const World& world, const std::string& when) {
    for (bool includeInactive : {false, true}) {
        SCOPED_TRACE(when + (includeInactive ? ", inactive ones too" : ", active ones"));
        std::vector<IndexedLeaf*> found{nullptr};  // cleared by the search
        world.FindObjectsOfType(found, includeInactive);
        // Vector equality also catches a wrong order, a missing leaf or one listed twice.
        EXPECT_EQ(found, WalkedLeaves(world, includeInactive));
        EXPECT_EQ(world.FindObjectOfType<IndexedLeaf>(includeInactive),
                  FirstWalkedLeaf(world, includeInactive));
    }
}

class OneScene : public engine::SceneSource {
  public:
    bool HasScene(std::string_view name) const override { return name == "Next"; }
    // Builds two leaves, one on a root and one on its child. The name can be ignored because
    // HasScene accepts just one.
    void BuildScene(World& world, std::string_view /*name*/) override {
        GameObject& object = world.CreateObject("built");
        object.AddComponent<IndexedOther>();
        object.AddComponent<IndexedLeaf>();
        world.CreateObject("below", &object.transform()).AddComponent<IndexedLeaf>();
    }
};

// Gives each test a fresh scene of three roots with seven leaves among them. The table's changes
// receive the fixture itself and reach the objects through its pointers.
class ComponentIndexTest : public ::testing::Test {
  public:  // the cases of the table change the scene
    ComponentIndexTest() {
        t.types.Component<IndexedLeaf>("IndexedLeaf");
        t.types.Component<IndexedOther>("IndexedOther");
        t.types.Component<IndexedSpawner>("IndexedSpawner");
        World& world = t.world();
        // Needed by the table case that loads the scene "Next".
        world.SetSceneSource(&scenes);
        // a: leaf, other, leaf; a/a1: other; a/a1/a1x: leaf; a/a2: leaf
        // b: other; b/b1: leaf
        // c: (nothing); c/c1: leaf, leaf
        a = &world.CreateObject("a");
        a1 = &world.CreateObject("a1", &a->transform());
        a1x = &world.CreateObject("a1x", &a1->transform());
        a2 = &world.CreateObject("a2", &a->transform());
        b = &world.CreateObject("b");
        b1 = &world.CreateObject("b1", &b->transform());
        c = &world.CreateObject("c");
        c1 = &world.CreateObject("c1", &c->transform());
        // Added out of scene order, so that the index's own order is not the scene's.
        c1->AddComponent<IndexedLeaf>();
        a2->AddComponent<IndexedLeaf>();
        b1->AddComponent<IndexedLeaf>();
        a->AddComponent<IndexedLeaf>();
        a->AddComponent<IndexedOther>();
        a->AddComponent<IndexedLeaf>();
        a1->AddComponent<IndexedOther>();
        a1x->AddComponent<IndexedLeaf>();
        b->AddComponent<IndexedOther>();
        // The leaves went in as c1, a2, b1, a, a, a1x, c1, while a walk meets them as a, a, a1x,
        // a2, b1, c1, c1. An index that simply returned its leaves in the order of adding would
        // fail the first check.
        c1->AddComponent<IndexedLeaf>();
    }

    testing_support::TestWorld t;
    OneScene scenes;
    // These are plain pointers to the world's objects and do not turn null when an object is
    // destroyed, so a case must not use one after its object is gone. The random test below holds
    // Refs instead.
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* a1x = nullptr;
    GameObject* a2 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
    GameObject* c = nullptr;
    GameObject* c1 = nullptr;
};

// One row of the table: `change` alters the scene of the running fixture, and `name` becomes part
// of the test's name, so it must be unique and hold no spaces.
struct IndexCase {
    const char* name;
    std::function<void(ComponentIndexTest&)> change;
};

class ComponentIndexChanges : public ComponentIndexTest,
                              public ::testing::WithParamInterface<IndexCase> {};

TEST_P(ComponentIndexChanges, FindsWhatAWalkOfTheSceneFinds) {
    ExpectFoundAsWalked(t.world(), "as built");
    // Seven is 2 on a, 1 on a1x, 1 on a2, 1 on b1 and 2 on c1. Without this check, a search and a
    // walk that both found nothing would agree.
    ASSERT_EQ(WalkedLeaves(t.world(), false).size(), 7u);
    GetParam().change(*this);
    ExpectFoundAsWalked(t.world(), "after the change");
    // Frames are run because part of a change can come later: a destroyed object's OnDestroy runs
    // during a frame, and RootDestroyedLater adds a delay to that.
    t.Step();
    ExpectFoundAsWalked(t.world(), "after the frame");
    t.Step();
    ExpectFoundAsWalked(t.world(), "a frame later");
}

// Rows do not build on one another: each starts from the scene the fixture's constructor makes.
const IndexCase kIndexCases[] = {
    {"Nothing", [](ComponentIndexTest&) {}},
    {"AddedToAnEarlyObject", [](ComponentIndexTest& s) { s.a1->AddComponent<IndexedLeaf>(); }},
    {"NewRootFirstInOrderOfRoots",
     [](ComponentIndexTest& s) {
         GameObject& d = s.t.world().CreateObject("d");
         d.AddComponent<IndexedLeaf>();
         s.a->transform().SetParent(&d.transform());  // d is now the only root before b and c
     }},
    {"ChildMovedToAnotherParent",
     [](ComponentIndexTest& s) { s.a1->transform().SetParent(&s.c->transform()); }},
    {"ChildMadeARoot", [](ComponentIndexTest& s) { s.a2->transform().SetParent(nullptr); }},
    {"RootMovedUnderALaterRoot",
     [](ComponentIndexTest& s) { s.a->transform().SetParent(&s.c1->transform()); }},
    {"SiblingsReordered", [](ComponentIndexTest& s) { s.a2->transform().SetSiblingIndex(0); }},
    {"ChildDeactivated", [](ComponentIndexTest& s) { s.a1->SetActive(false); }},
    {"RootDeactivated", [](ComponentIndexTest& s) { s.a->SetActive(false); }},
    {"DeactivatedAndShownAgain",
     [](ComponentIndexTest& s) {
         // Ends in the state it began with, so the leaves of c1 must be back in their old places
         // in the order.
         s.c->SetActive(false);
         s.c->SetActive(true);
     }},
    {"DisabledComponentStillFound",
     [](ComponentIndexTest& s) { s.a->GetComponent<IndexedLeaf>()->SetEnabled(false); }},
    {"ComponentDestroyed",
     [](ComponentIndexTest& s) { s.t.world().Destroy(*s.a->GetComponent<IndexedLeaf>()); }},
    {"ObjectDestroyed", [](ComponentIndexTest& s) { s.t.world().Destroy(*s.a1); }},
    {"RootDestroyedLater", [](ComponentIndexTest& s) { s.t.world().Destroy(*s.a, 0.02); }},
    {"TreeCopied",
     [](ComponentIndexTest& s) {
         // The first copy is given no parent and the second goes below b. Leaves of the second are
         // among the newest, yet a walk meets them before those of c1, because b comes before c.
         s.t.world().Instantiate(*s.a);
         s.t.world().Instantiate(*s.c, &s.b->transform());
     }},
    {"CopiedFromATemplateOriginal",
     [](ComponentIndexTest& s) {
         // The original has no world and dies at the end of this lambda. Its copy lives on in the
         // world below a1x, so the index must hold the copy's leaf and nothing that points to the
         // original's.
         GameObject original(nullptr, "original");
         original.AddComponent<IndexedLeaf>();
         s.t.world().Instantiate(original, &s.a1x->transform());
     }},
    {"AddedInAwakeAndInOnDestroy",
     [](ComponentIndexTest& s) {
         // The object is active, so Awake adds the first leaf inside AddComponent, before Destroy
         // is called. The second leaf comes when OnDestroy runs, which the checks after the frames
         // cover.
         GameObject& spawner = s.t.world().CreateObject("spawner", &s.b->transform());
         spawner.AddComponent<IndexedSpawner>();
         s.t.world().Destroy(spawner);
     }},
    {"AddedWhileInactive",
     [](ComponentIndexTest& s) {
         // Here b is inactive itself and b1 only through its parent; both new leaves may be found
         // only when inactive ones are asked for.
         s.b->SetActive(false);
         s.b->AddComponent<IndexedLeaf>();
         s.b1->AddComponent<IndexedLeaf>();
     }},
    {"SceneLoadedWithASurvivor",
     [](ComponentIndexTest& s) {
         s.t.world().DontDestroyOnLoad(*s.b1);  // its root b survives
         // The load happens within this call, so the next check already sees the new scene: the
         // leaf of b1 and the two that BuildScene adds.
         s.t.world().LoadSceneNow("Next");
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, ComponentIndexChanges, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Objects outside the world (template originals) are never found.
TEST_F(ComponentIndexTest, ObjectsOutsideTheWorldAreNotFound) {
    GameObject original(nullptr, "original");
    auto* outside = original.AddComponent<IndexedLeaf>();
    std::vector<IndexedLeaf*> found;
    t.world().FindObjectsOfType(found, true);
    // Looks for the outside leaf itself, so finding it is reported apart from any other difference
    // to the walk.
    EXPECT_EQ(std::count(found.begin(), found.end(), outside), 0);
    EXPECT_EQ(found, WalkedLeaves(t.world(), true));
}

// A long random run of every kind of change, checked after each one.
TEST_F(ComponentIndexTest, RandomChangesKeepFindingWhatAWalkFinds) {
    World& world = t.world();
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing step number
    // leads to the same changes on the next run.
    std::mt19937 random(15);
    // Gives a number from 0 to n - 1; n must be above zero, as it is the divisor.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    // Refs test as null once their object is gone, which lets anyObject drop them before it picks.
    std::vector<engine::Ref<GameObject>> objects;
    for (GameObject* o : {a, a1, a1x, a2, b, b1, c, c1}) {
        objects.emplace_back(o);
    }
    auto anyObject = [&]() -> GameObject* {
        std::erase_if(objects, [](const engine::Ref<GameObject>& o) { return !o; });
        return objects.empty() ? nullptr : objects[pick(static_cast<int>(objects.size()))].get();
    };
    for (int step = 0; step < 600; ++step) {
        // The two are picked independently, so they can be the same object or lie one below the
        // other; reparenting and copying get such pairs as well.
        GameObject* target = anyObject();
        GameObject* other = anyObject();
        // Gives 0 to 10; the first ten values are the cases below and 10 falls to the default.
        const int kind = pick(11);
        if (target == nullptr || other == nullptr) {
            objects.emplace_back(&world.CreateObject("fresh"));
            continue;
        }
        switch (kind) {
            case 0:
                objects.emplace_back(
                    &world.CreateObject("new", pick(2) == 0 ? nullptr : &target->transform()));
                break;
            case 1:
                target->AddComponent<IndexedLeaf>();
                break;
            case 2:
                target->AddComponent<IndexedOther>();
                break;
            case 3:
                if (auto* leaf = target->GetComponent<IndexedLeaf>()) {
                    world.Destroy(*leaf);
                }
                break;
            case 4:
                // The floor of six keeps the scene from running empty, since destroying an object
                // takes its descendants along.
                if (objects.size() > 6) {
                    world.Destroy(*target);
                }
                break;
            case 5:
                target->SetActive(!target->activeSelf());
                break;
            case 6:
                target->transform().SetParent(pick(3) == 0 ? nullptr : &other->transform());
                break;
            case 7:
                // The index runs from 0 to 3 whatever the number of siblings, so it can lie past
                // the last one.
                target->transform().SetSiblingIndex(pick(4));
                break;
            case 8:
                // Copying a tree into the scene can multiply its objects, so copies stop at 40
                // listed ones. Just the top object of a copy joins the list; its children are in
                // the scene but are not picked.
                if (objects.size() < 40) {
                    objects.emplace_back(&world.Instantiate(*target, &other->transform()));
                }
                break;
            case 9:
                if (auto* leaf = target->GetComponent<IndexedLeaf>()) {
                    leaf->SetEnabled(!leaf->enabled());
                }
                break;
            // This is the one place in the loop where a frame runs, so several changes can pile up
            // before pending destructions are carried out.
            default:
                t.Step();
                break;
        }
        ExpectFoundAsWalked(world,
                            "step " + std::to_string(step) + ", change " + std::to_string(kind));
        // Stops at the first step that fails, as later ones would build on a state that is already
        // wrong.
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
