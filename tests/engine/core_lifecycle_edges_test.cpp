/*
 * Pins down the order of lifecycle calls in awkward cases: routines started while an object is
 * ending, objects made or destroyed inside hooks, and scene loads with survivors. Hooked
 * components write their calls as "label:event" into a shared list and can run test code from some
 * hooks. Each row of EdgeCases acts on a fresh world and gives the complete list it expects, so an
 * extra, missing or misplaced call fails the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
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
    // Prefix of the recorded entries; it must be set before Awake runs, or that entry carries the
    // default.
    std::string label = "h";
    // Not owned, and must outlive the component. While it is null, nothing is recorded.
    Events* events = nullptr;
    // Empty hooks are skipped, so a case sets just those it needs.
    Hook onAwake, onStart, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", {}); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    void Record(const std::string& what) {
        if (events != nullptr) {
            events->push_back(label + ":" + what);
        }
    }
    // Records "tick" every frame for as long as it runs.
    Routine Ticking() {
        // Has no end of its own: the routine goes on until the world stops it. The first tick is
        // recorded as soon as the routine starts, before the first wait.
        while (true) {
            Record("tick");
            co_await NextFrame();
        }
    }

  private:
    // Records before running the hook, so whatever the hook sets off is listed after the call that
    // caused it.
    void Note(const char* what, const Hook& hook) {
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
        // An inactive object holds back Awake, which would otherwise run inside AddComponent,
        // before the list, label and hook are set.
        object.SetActive(false);
        auto* controller = object.AddComponent<Hooked>();
        controller->events = &events_;
        // Chosen before Awake runs, so kept_ still tells of an earlier load: empty for the first
        // controller, set for a later one.
        controller->label = kept_ ? "copy" : "first";
        controller->onAwake = [this](Hooked& self) {
            // A later controller finds another one kept and destroys its own object. The first
            // finds none, so it stores itself and survives scene loads.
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
    // A Ref, so it tests as null once the kept controller is gone and the next one built can take
    // its place.
    Ref<Hooked> kept_;
};

// One row: a name for the test, the actions, and the exact list of entries they must leave.
struct EdgeCase {
    const char* name;
    // Runs the case in a fresh world and returns what the components recorded.
    std::function<void(testing_support::TestWorld&, Events&)> run;
    Events expected;
};

// With no parent or an active one, Awake and OnEnable have been recorded when this returns, while
// Start waits for the next Step.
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

const std::vector<EdgeCase>& EdgeCases() {
    static const std::vector<EdgeCase> cases = {
        {"RoutineStartedInOnDisableEndsWithTheDeactivation",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& h = MakeHooked(t, events, "a");
             // The routine is started while its object is being deactivated, so it must not get as
             // far as its first tick; the three frames that follow would show any.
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
             // Destroy is called before the first frame, yet Start and Update still appear: the
             // object lives through that frame and ends after its update. Each of the two routines
             // ticks once as it starts and not in the two frames after.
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
             // The object is inactive, so the start is refused: the handle is not running, nothing
             // is counted as active and the log has a message.
             const RoutineHandle handle = h->StartRoutine(h->Ticking());
             EXPECT_FALSE(handle.running());
             EXPECT_EQ(t.world().routines().activeCount(), 0u);
             EXPECT_TRUE(t.log.Contains("cannot start a routine"));
             t.Step(2);
             // Activation brings the component's own calls but does not revive the refused
             // routine, so no tick is expected.
             object.SetActive(true);
             t.Step(2);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}},

        {"DisabledComponentsRoutinesGoOn",
         [](testing_support::TestWorld& t, Events& events) {
             Hooked& h = MakeHooked(t, events, "a");
             t.Step();
             // Ticks once at the start and once in each of the two frames after the component is
             // disabled, three in all. Deactivating the object then stops the routine, and as the
             // component is already disabled, OnDisable is not repeated.
             h.StartRoutine(h.Ticking());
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
             // The child is made active under a parent that is being destroyed, so it gets Awake
             // and OnEnable at once. It is taken down before it can Start or Update, but still
             // gets OnDisable and OnDestroy.
             parent.onDestroy = [&t, &events](Hooked& self) {
                 MakeHooked(t, events, "c", &self.transform());
             };
             t.Step();
             t.world().Destroy(parent.gameObject());
             t.Step(3);
             // The late child must not be left behind in the world.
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
             // Drops the Awake and OnEnable entries, since this case is about the flags and
             // expects an empty list.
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
             // Has the same delay as the survivor but is not kept, so the load removes it before
             // its time is up.
             Hooked& doomed = MakeHooked(t, events, "d");
             t.world().Destroy(doomed.gameObject(), 0.03);
             t.world().LoadSceneNow("Scene");
             // Leaves out the calls of the setup and the load, so the list starts with the first
             // frame after them.
             events.clear();
             // The survivor's delay runs on across the load: it updates in two frames and ends
             // after the second, and in the third only the new scene's controller is left.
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
             // LoadScene waits for the frame, unlike LoadSceneNow: the first controller updates
             // once more, and then the copy is built. The copy asks for its own destruction in
             // Awake, still gets OnEnable, and goes through OnDisable and OnDestroy without a
             // Start.
             t.world().LoadScene("Scene");
             t.Step(2);
             EXPECT_EQ(t.world().objectCount(), 1u);
         },
         {"first:Awake", "first:OnEnable", "first:Start", "first:Update", "first:Update",
          "copy:Awake", "copy:OnEnable", "copy:OnDisable", "copy:OnDestroy", "first:Update"}},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EdgeCase. It makes failures show the row's name.
void PrintTo(const EdgeCase& edge, std::ostream* out) {
    *out << edge.name;
}

class LifecycleEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LifecycleEdgeTest, RecordsTheExpectedCalls) {
    const EdgeCase& edge = GetParam();
    Events events;  // outlives the world, whose end still calls the hooks
    testing_support::TestWorld t;
    // Registers the class before the case runs, as the cases add Hooked components.
    t.types.Component<Hooked>("Hooked");
    edge.run(t, events);
    // Compared while the world is still alive, so hooks called at its end do not count.
    EXPECT_EQ(events, edge.expected);
}

INSTANTIATE_TEST_SUITE_P(Core, LifecycleEdgeTest, ::testing::ValuesIn(EdgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
