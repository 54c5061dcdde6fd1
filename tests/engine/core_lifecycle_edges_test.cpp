/*
 * Checks lifecycle corner cases from a table: routines started in closing hooks, objects moved,
 * made or destroyed from inside hooks, and scene loads that meet them. Each case runs in a fresh
 * world where Hooked components append label:hook strings to one shared list, which is then
 * compared with the expected one. The comparison is exact, so a call that is missing, extra or out
 * of order fails the case. Components get their label, list and Awake action while their object is
 * inactive, because showing it is what triggers Awake.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::World;
using Events = std::vector<std::string>;

// A component whose lifecycle hooks record themselves and can run a piece of test code.
class Hooked : public Component {
  public:
    using Hook = std::function<void(Hooked&)>;
    std::string label = "h";
    // Null means record nothing. The list is not owned and must outlive the component, including
    // the calls made as the world ends.
    Events* events = nullptr;
    Hook onAwake, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    void Record(const std::string& what) {
        if (events != nullptr) {
            events->push_back(label + ":" + what);
        }
    }
    // Records "tick" every frame for as long as it runs.
    Routine Ticking() {
        // The first tick is recorded as soon as the routine is started, later ones a frame apart.
        // The loop has no exit, so only the world can end it, which is what the cases look for.
        while (true) {
            Record("tick");
            co_await NextFrame();
        }
    }

  private:
    void Note(const char* what, const Hook& hook) {
        // Recorded before the hook runs, so whatever the hook causes appears after its own entry
        // in the list.
        Record(what);
        if (hook) {
            hook(*this);
        }
    }
};

// Builds one scene: a controller that keeps the first of its kind and destroys later copies of
// itself in Awake, as the game's single instances do.
class SingleInstanceScenes : public engine::SceneSource {
  public:
    explicit SingleInstanceScenes(Events& events) : events_(events) {}
    bool HasScene(std::string_view name) const override { return name == "Scene"; }
    void BuildScene(World& world, std::string_view /*name*/) override {
        GameObject& object = world.CreateObject("Controller");
        object.SetActive(false);
        auto* controller = object.AddComponent<Hooked>();
        controller->events = &events_;
        controller->label = kept_ ? "copy" : "first";
        // Runs when the object is shown below. The first controller finds kept_ empty, stores
        // itself and survives scene loads; a later one finds another controller there and destroys
        // its own object.
        controller->onAwake = [this](Hooked& self) {
            if (kept_ && kept_.get() != &self) {
                self.world().Destroy(self.gameObject());
                return;
            }
            kept_.Reset(&self);
            self.world().DontDestroyOnLoad(self.gameObject());
        };
        object.SetActive(true);
    }

  private:
    Events& events_;
    Ref<Hooked> kept_;
};

struct EdgeCase {
    const char* name;
    // Runs the case in a fresh world and returns what the components recorded.
    std::function<void(testing_support::TestWorld&, Events&)> run;
    Events expected;
};

// Creates an object with one component that records from Awake on. Under an inactive parent,
// showing the object is not enough, and Awake waits until the parent is shown.
Hooked& MakeHooked(testing_support::TestWorld& t, Events& events, const std::string& label,
                   engine::Transform* parent = nullptr) {
    GameObject& object = t.world().CreateObject(label, parent);
    object.SetActive(false);  // Awake waits until the component knows where to record
    auto* hooked = object.AddComponent<Hooked>();
    hooked->label = label;
    hooked->events = &events;
    object.SetActive(true);
    return *hooked;
}

// One object with two recording components, a and b.
GameObject& ObjectWithTwo(testing_support::TestWorld& t, Events& events) {
    GameObject& object = t.world().CreateObject("o");
    // Both components get label and list before either wakes; they wake in the order they were
    // added, a then b.
    object.SetActive(false);
    for (const char* label : {"a", "b"}) {
        auto* hooked = object.AddComponent<Hooked>();
        hooked->label = label;
        hooked->events = &events;
    }
    object.SetActive(true);
    return object;
}

// An inactive object with two recording children, a and b.
GameObject& HiddenParentOfTwo(testing_support::TestWorld& t, Events& events) {
    GameObject& parent = t.world().CreateObject("p");
    parent.SetActive(false);
    // Both children are active themselves but hidden by p, so nothing is recorded until p is
    // shown.
    MakeHooked(t, events, "a", &parent.transform());
    MakeHooked(t, events, "b", &parent.transform());
    return parent;
}

// The child must exist and carry a Hooked, since neither is checked. After HiddenParentOfTwo,
// index 0 is a and index 1 is b.
Hooked& ChildHooked(GameObject& parent, int index) {
    return *parent.transform().GetChild(index).gameObject().GetComponent<Hooked>();
}

const std::vector<EdgeCase>& EdgeCases() {
    static const std::vector<EdgeCase> cases = {
        {"RoutineStartedInOnDisableEndsWithTheDeactivation",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& h = MakeHooked(t, events, "a");
             // No tick is expected at all: with the object already switched off, the routine does
             // not reach even its first one. The next case, where the object is being destroyed,
             // does allow one.
             h.onDisable = [](Hooked& self) { self.StartRoutine(self.Ticking()); };
             t.Step();
             h.gameObject().SetActive(false);
             t.Step(3);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable"}},

        {"RoutineStartedInOnDisableOrOnDestroyEndsWithTheObject",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& h = MakeHooked(t, events, "a");
             h.onDisable = [](Hooked& self) { self.StartRoutine(self.Ticking()); };
             h.onDestroy = [](Hooked& self) { self.StartRoutine(self.Ticking()); };
             // Destroy takes effect at the end of the next frame, so Start and Update still run
             // before the closing hooks. Each routine records one tick inside the hook that starts
             // it and is ended before a second, which leaves no active routine.
             t.world().Destroy(h.gameObject());
             t.Step(3);
             EXPECT_EQ(t.world().routines().activeCount(), 0u);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:tick", "a:OnDestroy",
          "a:tick"}},

        {"StartRoutineOnAnInactiveObjectDoesNotRun",
         [](testing_support::TestWorld& t, Events& events) {
             GameObject& object = t.world().CreateObject("hidden");
             object.SetActive(false);
             auto* h = object.AddComponent<Hooked>();
             h->label = "a";
             h->events = &events;
             // The start is refused rather than put off: showing the object later brings Start and
             // Update but no tick.
             const RoutineHandle handle = h->StartRoutine(h->Ticking());
             EXPECT_FALSE(handle.running());
             EXPECT_EQ(t.world().routines().activeCount(), 0u);
             EXPECT_TRUE(t.log.Contains("cannot start a routine"));
             t.Step(2);
             object.SetActive(true);
             t.Step(2);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}},

        {"DisabledComponentsRoutinesGoOn",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& h = MakeHooked(t, events, "a");
             t.Step();
             h.StartRoutine(h.Ticking());
             // Disabling the component leaves its routine running, so two more ticks follow
             // OnDisable. Hiding the object ends the routine and adds no second OnDisable, because
             // the component is already disabled.
             h.SetEnabled(false);
             t.Step(2);
             h.gameObject().SetActive(false);
             t.Step(2);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:tick", "a:OnDisable", "a:tick",
          "a:tick"}},

        {"ChildMadeInItsParentsOnDestroyGoesThroughItsOwnEnd",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& parent = MakeHooked(t, events, "p");
             // c is created while its parent is ending. It wakes and is enabled at once, then is
             // disabled and destroyed too, without a Start or Update.
             parent.onDestroy = [&t, &events](Hooked& self) {
                 MakeHooked(t, events, "c", &self.transform());
             };
             t.Step();
             t.world().Destroy(parent.gameObject());
             t.Step(3);
             EXPECT_EQ(t.world().objectCount(), 0u);
         },
         {"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update", "p:OnDisable", "p:OnDestroy",
          "c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"}},

        {"DescendantsOfADestroyedObjectAreBeingDestroyedToo",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& parent = MakeHooked(t, events, "p");
             Hooked& child = MakeHooked(t, events, "c", &parent.transform());
             Hooked& other = MakeHooked(t, events, "o");
             t.world().Destroy(parent.gameObject());
             EXPECT_TRUE(parent.gameObject().destroyingInHierarchy());
             EXPECT_TRUE(child.gameObject().destroyingInHierarchy());
             EXPECT_FALSE(child.gameObject().destroying()) << "only the object Destroy named";
             EXPECT_FALSE(other.gameObject().destroyingInHierarchy());
             // Only the flags right after Destroy matter here, before any step, so the setup
             // entries are dropped and an empty list is expected.
             events.clear();
         },
         {}},

        {"SceneLoadKeepsTheDelayedDestroyOfASurvivor",
         [](testing_support::TestWorld& t, Events& events) {
             SingleInstanceScenes scenes(events);
             t.world().SetSceneSource(&scenes);
             Hooked& survivor = MakeHooked(t, events, "s");
             t.world().DontDestroyOnLoad(survivor.gameObject());
             t.world().Destroy(survivor.gameObject(), 0.03);  // two frames
             Hooked& doomed = MakeHooked(t, events, "d");
             t.world().Destroy(doomed.gameObject(), 0.03);
             t.world().LoadSceneNow("Scene");
             // The load has already run, outside any frame, and taken d with it. What remains is
             // three frames: s ends after its second update, when the 0.03 s run out, and first
             // updates alone in the third.
             events.clear();
             t.Step(3);
             EXPECT_EQ(t.world().Find("s"), nullptr);
             EXPECT_EQ(t.world().Find("d"), nullptr);
         },
         {"s:Start", "first:Start", "s:Update", "first:Update", "s:Update", "first:Update",
          "s:OnDisable", "s:OnDestroy", "first:Update"}},

        {"DuplicateThatDestroysItselfInAwakeDuringALoadNeverStarts",
         [](testing_support::TestWorld& t, Events& events) {
             SingleInstanceScenes scenes(events);
             t.world().SetSceneSource(&scenes);
             t.world().LoadSceneNow("Scene");
             t.Step();
             // This load waits for the end of the next frame, so first updates once more before
             // copy wakes. copy destroys itself in Awake yet still gets OnEnable, OnDisable and
             // OnDestroy.
             t.world().LoadScene("Scene");
             t.Step(2);
             EXPECT_EQ(t.world().objectCount(), 1u);
         },
         {"first:Awake", "first:OnEnable", "first:Start", "first:Update", "first:Update",
          "copy:Awake", "copy:OnEnable", "copy:OnDisable", "copy:OnDestroy", "first:Update"}},

        {"AwakeThatMovesItsObjectOutSkipsNoSibling",
         [](testing_support::TestWorld& t, Events& events) {
             GameObject& parent = HiddenParentOfTwo(t, events);
             // a leaves the child list while p is still being shown. Walking the live list by
             // index would miss b, which moves from index 1 to 0.
             ChildHooked(parent, 0).onAwake = [](Hooked& self) {
                 self.transform().SetParent(nullptr);
             };
             Hooked& b = ChildHooked(parent, 1);
             parent.SetActive(true);
             EXPECT_TRUE(b.isActiveAndEnabled());
             t.Step();
         },
         {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
          "b:Update"}},

        {"OnDisableThatMovesItsObjectOutLeavesNoSiblingUpdating",
         [](testing_support::TestWorld& t, Events& events) {
             GameObject& parent = HiddenParentOfTwo(t, events);
             // Leaving the hidden parent makes a active again in the middle of the hiding, hence
             // a:OnEnable before b:OnDisable. b must still be disabled, so the last frame updates
             // a alone.
             ChildHooked(parent, 0).onDisable = [](Hooked& self) {
                 self.transform().SetParent(nullptr);  // shown again as a root
             };
             parent.SetActive(true);
             t.Step();
             parent.SetActive(false);
             t.Step();
         },
         {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
          "b:Update", "a:OnDisable", "a:OnEnable", "b:OnDisable", "a:Update"}},

        {"OnDisableThatShowsItsObjectAgainLeavesEveryComponentLive",
         [](testing_support::TestWorld& t, Events& events) {
             GameObject& object = ObjectWithTwo(t, events);
             Hooked& a = *object.GetComponents<Hooked>()[0];
             Hooked& b = *object.GetComponents<Hooked>()[1];
             // Showing the object from inside the hook reverses the hiding before it reaches b, so
             // b has no OnDisable. a was disabled and enabled again, and in the last frame it
             // updates after b.
             a.onDisable = [](Hooked& self) { self.gameObject().SetActive(true); };
             t.Step();
             a.gameObject().SetActive(false);
             EXPECT_TRUE(a.gameObject().activeSelf());
             EXPECT_TRUE(b.isActiveAndEnabled());
             t.Step();
         },
         {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
          "b:Update", "a:OnDisable", "a:OnEnable", "b:Update", "a:Update"}},

        {"OnDisableThatReEnablesItselfWhileItsObjectIsDestroyedEnds",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& a = MakeHooked(t, events, "a");
             // Bounded, so that a world that keeps bringing it back fails instead of hanging.
             a.onDisable = [calls = 0](Hooked& self) mutable {
                 // Toggling enabled during destruction must call no hooks, so OnDisable is
                 // expected once and the count stays at 1, below the bound of 5.
                 if (++calls < 5) {
                     self.SetEnabled(false);
                     self.SetEnabled(true);
                 }
             };
             t.world().Destroy(a.gameObject());
             t.Step();
             EXPECT_EQ(t.world().objectCount(), 0u);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnDestroy"}},

        {"ChildMovedOutInItsParentsOnDestroyGoesWithIt",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& parent = MakeHooked(t, events, "p");
             MakeHooked(t, events, "c", &parent.transform());
             parent.onDestroy = [](Hooked& self) {
                 // Moving c to the root comes too late to save it. The expected order also shows
                 // the whole tree being disabled, parent first, before the first OnDestroy.
                 self.transform().GetChild(0).SetParent(nullptr);
             };
             t.world().Destroy(parent.gameObject());
             t.Step();
             EXPECT_EQ(t.world().Find("c"), nullptr);
             EXPECT_EQ(t.world().objectCount(), 0u);
         },
         {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:Start", "c:Start", "p:Update",
          "c:Update", "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}},

        {"ParentOutsideTheWorldIsRefused",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& a = MakeHooked(t, events, "a");
             // Made with a null world, so it belongs to none. Parenting is tried in both
             // directions and refused, which leaves a as a root without children, unaffected when
             // the template goes away.
             auto original = std::make_shared<GameObject>(nullptr, "template");
             a.transform().SetParent(&original->transform());
             original->transform().SetParent(&a.transform());
             EXPECT_EQ(a.transform().parent(), nullptr);
             EXPECT_EQ(a.transform().childCount(), 0);
             EXPECT_EQ(t.world().Find("a"), &a.gameObject());
             EXPECT_TRUE(t.log.Contains("outside"));
             original.reset();  // the template is freed
             EXPECT_TRUE(a.gameObject().activeInHierarchy());
             t.Step();
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update"}},

        {"RootMadeInOnDestroyDuringASceneLoadGoesWithTheScene",
         [](testing_support::TestWorld& t, Events& events) {
             SingleInstanceScenes scenes(events);
             t.world().SetSceneSource(&scenes);
             Hooked& d = MakeHooked(t, events, "d");
             // r appears while the load is clearing the old objects. It is removed as well before
             // the new controller wakes, so the one object left is that controller.
             d.onDestroy = [&t, &events](Hooked&) { MakeHooked(t, events, "r"); };
             t.world().LoadSceneNow("Scene");
             EXPECT_EQ(t.world().Find("r"), nullptr);
             EXPECT_EQ(t.world().objectCount(), 1u);
         },
         {"d:Awake", "d:OnEnable", "d:OnDisable", "d:OnDestroy", "r:Awake", "r:OnEnable",
          "r:OnDisable", "r:OnDestroy", "first:Awake", "first:OnEnable"}},

        {"SceneLoadNowFromAnUpdateWaitsForTheFrameEnd",
         [](testing_support::TestWorld& t, Events& events) {
             SingleInstanceScenes scenes(events);
             t.world().SetSceneSource(&scenes);
             Hooked& a = MakeHooked(t, events, "a");
             MakeHooked(t, events, "b");
             // Called inside a frame, the load returns true but is put off, so b still gets its
             // Update. Then the old roots end one after the other, a destroyed before b is
             // disabled, and the new controller wakes, with no Start yet in this frame.
             a.onUpdate = [](Hooked& self) { EXPECT_TRUE(self.world().LoadSceneNow("Scene")); };
             t.Step();
             EXPECT_EQ(t.world().sceneName(), "Scene");
             EXPECT_EQ(t.world().objectCount(), 1u);
         },
         {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
          "b:Update", "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy", "first:Awake",
          "first:OnEnable"}},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in EdgeCase's namespace;
// otherwise a failure would show the struct as raw bytes.
void PrintTo(const EdgeCase& edge, std::ostream* out) {
    *out << edge.name;
}

class LifecycleEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LifecycleEdgeTest, RecordsTheExpectedCalls) {
    const EdgeCase& edge = GetParam();
    Events events;  // outlives the world, whose end still calls the hooks
    testing_support::TestWorld t;
    t.types.Component<Hooked>("Hooked");
    edge.run(t, events);
    // Compared while the world is still alive, so hooks called as it ends do not count.
    EXPECT_EQ(events, edge.expected);
}

INSTANTIATE_TEST_SUITE_P(Core, LifecycleEdgeTest, ::testing::ValuesIn(EdgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
