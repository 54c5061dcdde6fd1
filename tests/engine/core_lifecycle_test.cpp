/*
 * Checks in which order and in which frame a world calls a component's lifecycle methods, and how
 * handles, delayed destruction and transforms behave around them. Tests build objects in the
 * fixture's world, where a probe component writes its calls as "label:call" to a list reached
 * through a global pointer. They step the world to move time on, then take the list and compare
 * it. Destruction is a request that takes effect when a frame ends, so a test has to step before
 * it expects a handle to read empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

std::vector<std::string>* gEvents = nullptr;  // set by each test for the probes below

class Probe : public Component {
  public:
    std::string label = "p";
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

  private:
    void Record(const char* what) {
        if (gEvents != nullptr) {
            gEvents->push_back(label + ":" + what);
        }
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gEvents = &events;
        t.types.Component<Probe>("Probe").Field("label", &Probe::label);
    }
    // The list is declared after the world and so is destroyed before it; clearing the pointer
    // keeps probes still in the world from writing to a dead list.
    void TearDown() override { gEvents = nullptr; }
    // Empties the list as it returns it, so each check sees just the calls made since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    testing_support::TestWorld t;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, CreateStepDeactivateActivateDestroy) {
    auto& world = t.world();
    GameObject& obj = world.CreateObject("a");
    obj.AddComponent<Probe>();
    EXPECT_EQ(Take(), (Events{"p:Awake", "p:OnEnable"}));
    t.Step();
    EXPECT_EQ(Take(), (Events{"p:Start", "p:Update"}));
    t.Step();
    EXPECT_EQ(Take(), (Events{"p:Update"}));
    obj.SetActive(false);
    t.Step();
    EXPECT_EQ(Take(), (Events{"p:OnDisable"}));
    obj.SetActive(true);
    t.Step();
    // Start is not repeated: it ran once, before the first Update.
    EXPECT_EQ(Take(), (Events{"p:OnEnable", "p:Update"}));
    world.Destroy(obj);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    t.Step();
    // The object still gets its Update in the frame that ends it.
    EXPECT_EQ(Take(), (Events{"p:Update", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenActivated) {
    auto& world = t.world();
    GameObject& parent = world.CreateObject("parent");
    // Must come before the probe is added: on an active object AddComponent calls Awake at once,
    // under the default label.
    parent.SetActive(false);
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Probe>()->label = "c";
    t.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Events{"c:Awake", "c:OnEnable"}));
    t.Step();
    EXPECT_EQ(Take(), (Events{"c:Start", "c:Update"}));
    // A child that is itself inactive stays asleep when its parent is shown.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    // The single event comes from the child's own SetActive(false); hiding and showing the parent
    // adds none.
    EXPECT_EQ(Take(), (Events{"c:OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoUpdate) {
    auto& world = t.world();
    GameObject& obj = world.CreateObject("a");
    Probe* probe = obj.AddComponent<Probe>();
    probe->SetEnabled(false);
    // Drops the calls recorded while adding and disabling, so the next check covers the step
    // alone.
    Take();
    t.Step();
    EXPECT_TRUE(Take().empty());
    probe->SetEnabled(true);
    t.Step();
    EXPECT_EQ(Take(), (Events{"p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterTheFrameOfDestroy) {
    auto& world = t.world();
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.transform());
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    Ref<Probe> probeRef(child.AddComponent<Probe>());
    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    t.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto& world = t.world();
    Ref<GameObject> ref(&world.CreateObject("a"));
    world.Destroy(*ref, 1.0);
    t.StepSeconds(0.9);
    EXPECT_TRUE(ref);
    // Of the 1.0 s delay 0.9 s has passed. The 120 frames at scale 0 add nothing, and the last 0.1
    // s completes it.
    world.time().SetTimeScale(0.0f);
    t.Step(120);
    EXPECT_TRUE(ref) << "a paused game does not advance a delayed destroy";
    world.time().SetTimeScale(1.0f);
    t.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyTheComponent) {
    auto& world = t.world();
    GameObject& obj = world.CreateObject("a");
    Ref<Probe> probe(obj.AddComponent<Probe>());
    t.Step();
    Take();
    world.Destroy(*probe);
    t.Step();
    EXPECT_EQ(Take(), (Events{"p:Update", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_FALSE(probe);
    EXPECT_EQ(obj.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                GameObject& spawned = world().CreateObject("spawned");
                // Kept inactive until the label is set, so that Awake is recorded as "s:Awake" and
                // not "p:Awake".
                spawned.SetActive(false);
                spawned.AddComponent<Probe>()->label = "s";
                spawned.SetActive(true);
            }
        }
    };
    t.types.Component<Spawner>("Spawner");
    t.world().CreateObject("spawner").AddComponent<Spawner>();
    t.Step();
    EXPECT_EQ(Take(), (Events{"s:Awake", "s:OnEnable"}));
    t.Step();
    EXPECT_EQ(Take(), (Events{"s:Start", "s:Update"}));
}

TEST_F(LifecycleTest, TransformHierarchyComposesPositions) {
    auto& world = t.world();
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalPosition({2, 1, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 2 + 2 * 1 = 4 and 1 + 2 * 1 = 3.
    EXPECT_EQ(child.transform().position(), (engine::Vec3{4, 3, 0}));
    child.transform().SetPosition({0, 0, 0});
    // The inverse of the sum above: (0 - 2) / 2 = -1 and (0 - 1) / 2 = -0.5.
    EXPECT_EQ(child.transform().localPosition(), (engine::Vec3{-1, -0.5f, 0}));
    // Re-parenting keeps the world position.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.Find("child"), &child);
}

}  // namespace
