// The world calls Update and LateUpdate only on components whose class overrides them; the
// others are left out of the frame's lists. Those that are called are called in the order they
// came alive, exactly as when every live component was visited.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string>* gSteps = nullptr;  // set by each test for the classes below

void StepsRecord(const Component& c, const char* what) {
    if (gSteps != nullptr) {
        gSteps->push_back(c.gameObject().name() + ":" + what);
    }
}

class StepsUpdateOnly final : public Component {
  public:
    void Update() override { StepsRecord(*this, "U"); }
};
class StepsLateOnly final : public Component {
  public:
    void LateUpdate() override { StepsRecord(*this, "L"); }
};
class StepsBoth : public Component {
  public:
    void Update() override { StepsRecord(*this, "U"); }
    void LateUpdate() override { StepsRecord(*this, "L"); }
};
class StepsByBase final : public StepsBoth {};  // overrides nothing itself
class StepsNeither final : public Component {
  public:
    void Start() override { StepsRecord(*this, "S"); }
};
// Switches other components and objects on and off from its Update, as game code does.
class StepsSwitcher final : public Component {
  public:
    std::function<void()> onUpdate;
    void Update() override {
        StepsRecord(*this, "U");
        if (onUpdate) {
            onUpdate();
        }
    }
};

class UpdateListsTest : public ::testing::Test {
  protected:
    UpdateListsTest() {
        gSteps = &steps;
        t.types.Component<StepsUpdateOnly>("StepsUpdateOnly");
        t.types.Component<StepsLateOnly>("StepsLateOnly");
        t.types.Component<StepsBoth>("StepsBoth");
        t.types.Component<StepsByBase>("StepsByBase").Base<StepsBoth>();
        t.types.Component<StepsNeither>("StepsNeither");
        t.types.Component<StepsSwitcher>("StepsSwitcher");
    }
    ~UpdateListsTest() override { gSteps = nullptr; }
    std::vector<std::string> Take() { return std::exchange(steps, {}); }

    std::vector<std::string> steps;
    testing_support::TestWorld t;
};

using Steps = std::vector<std::string>;

TEST_F(UpdateListsTest, TypesKnowWhetherTheyUpdate) {
    struct Row {
        const char* type;
        bool updates;
        bool lateUpdates;
    };
    const Row rows[] = {
        {"StepsUpdateOnly", true, false}, {"StepsLateOnly", false, true},
        {"StepsBoth", true, true},        {"StepsByBase", true, true},
        {"StepsNeither", false, false},   {"StepsSwitcher", true, false},
    };
    for (const Row& row : rows) {
        const engine::TypeInfo* type = t.types.Find(row.type);
        ASSERT_NE(type, nullptr) << row.type;
        EXPECT_EQ(type->updates(), row.updates) << row.type;
        EXPECT_EQ(type->lateUpdates(), row.lateUpdates) << row.type;
    }
}

TEST_F(UpdateListsTest, CalledInTheOrderTheyCameAlive) {
    engine::World& world = t.world();
    world.CreateObject("a").AddComponent<StepsBoth>();
    world.CreateObject("b").AddComponent<StepsNeither>();
    world.CreateObject("c").AddComponent<StepsLateOnly>();
    world.CreateObject("d").AddComponent<StepsUpdateOnly>();
    GameObject& e = world.CreateObject("e");
    e.AddComponent<StepsByBase>();
    // Made by the registry, as content makes them, and one handed in without a type: called.
    const engine::TypeInfo* both = t.types.Find("StepsBoth");
    world.CreateObject("f").AddComponent(both->CreateComponent(), both);
    world.CreateObject("g").AddComponent(std::make_shared<StepsBoth>(), nullptr);
    t.Step();
    EXPECT_EQ(Take(),
              (Steps{"b:S", "a:U", "d:U", "e:U", "f:U", "g:U", "a:L", "c:L", "e:L", "f:L", "g:L"}));
    // Off and on again: last in the order.
    world.Find("a")->SetActive(false);
    world.Find("a")->SetActive(true);
    e.GetComponent<StepsByBase>()->SetEnabled(false);
    t.Step();
    EXPECT_EQ(Take(), (Steps{"d:U", "f:U", "g:U", "a:U", "c:L", "f:L", "g:L", "a:L"}));
    e.GetComponent<StepsByBase>()->SetEnabled(true);
    world.Destroy(*world.Find("f"));  // at the end of this frame
    t.Step();
    EXPECT_EQ(Take(),
              (Steps{"d:U", "f:U", "g:U", "a:U", "e:U", "c:L", "f:L", "g:L", "a:L", "e:L"}));
    t.Step();
    EXPECT_EQ(Take(), (Steps{"d:U", "g:U", "a:U", "e:U", "c:L", "g:L", "a:L", "e:L"}));
}

// Switched off during the Updates: not called again this frame; switched on: from the next
// frame (it starts first); a new one made during the Updates waits for its Start too.
TEST_F(UpdateListsTest, ChangesDuringTheUpdatesTakeEffectAsBefore) {
    engine::World& world = t.world();
    auto* switcher = world.CreateObject("s").AddComponent<StepsSwitcher>();
    GameObject& later = world.CreateObject("later");
    later.AddComponent<StepsBoth>();
    GameObject& hidden = world.CreateObject("hidden");
    hidden.AddComponent<StepsUpdateOnly>();
    hidden.SetActive(false);
    t.Step();
    EXPECT_EQ(Take(), (Steps{"s:U", "later:U", "later:L"}));
    switcher->onUpdate = [&] {
        later.SetActive(false);
        hidden.SetActive(true);
        world.CreateObject("new").AddComponent<StepsLateOnly>();
    };
    t.Step();
    EXPECT_EQ(Take(), (Steps{"s:U"}));
    switcher->onUpdate = nullptr;
    t.Step();
    EXPECT_EQ(Take(), (Steps{"s:U", "hidden:U", "new:L"}));
}

}  // namespace
