// A world makes its objects and components in blocks it keeps for reuse
// (engine/core/ObjectStorage): a copy of a template made after an earlier copy was destroyed takes
// the old copy's memory. No component may be able to tell: each case below lets the first copy live
// a different life, then destroys it and makes a second copy, which must go through the same calls,
// with the same fields, parts and nothing of the first one's routines, as a copy made in a fresh
// world.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/detail/ObjectStorage.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Routine;

std::vector<std::string>* gReuseEvents = nullptr;

// A shot: fields of its own (the template sets them), state no field holds, a routine it starts.
class ReuseShot : public Component {
  public:
    std::string label = "shot";
    float speed = 1.0f;
    int hitsTaken = 0;  // not a field: a copy never gets it from its template

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start speed=" + std::to_string(static_cast<int>(speed)) +
               " hits=" + std::to_string(hitsTaken));
        StartRoutine(Tick());
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Hit() {
        ++hitsTaken;
        Record("Hit");
    }
    Routine Tick() {
        co_await engine::Wait(0.05);
        Record("Tick hits=" + std::to_string(hitsTaken));
    }
    Routine Late() {
        co_await engine::Wait(0.5);
        Record("Late");  // must never be heard: the object is gone by then
    }
    void Record(const std::string& what) {
        if (gReuseEvents != nullptr) {
            gReuseEvents->push_back(gameObject().name() + "/" + label + ":" + what);
        }
    }
};

// Added while the first copy plays; never part of the template.
class ReuseExtra : public Component {
  public:
    void Awake() override {
        if (gReuseEvents != nullptr) {
            gReuseEvents->push_back(gameObject().name() + ":Extra Awake");
        }
    }
};

using ReuseEvents = std::vector<std::string>;

struct ReuseCase {
    const char* name;
    // What the first copy goes through before it is destroyed.
    void (*live)(testing_support::TestWorld& t, GameObject& first);
};

void PrintTo(const ReuseCase& c, std::ostream* os) {
    *os << c.name;
}

const ReuseCase kReuseCases[] = {
    {"DestroyedAtOnce", [](testing_support::TestWorld&, GameObject&) {}},
    {"PlayedAndChanged",
     [](testing_support::TestWorld& t, GameObject& first) {
         t.Step(5);
         auto* shot = first.GetComponent<ReuseShot>();
         shot->speed = 99.0f;
         shot->label = "changed";
         shot->Hit();
         first.transform().SetPosition({7, 7, 0});
         first.SetLayer(3);
     }},
    {"RoutinePendingPastItsEnd",
     [](testing_support::TestWorld& t, GameObject& first) {
         t.Step(1);
         auto* shot = first.GetComponent<ReuseShot>();
         shot->StartRoutine(shot->Late());
     }},
    {"PartsAddedAndRemoved",
     [](testing_support::TestWorld& t, GameObject& first) {
         t.Step(1);
         first.AddComponent<ReuseExtra>();
         t.world().CreateObject("Spark", &first.transform());
         t.world().Destroy(*first.transform().children().front());
         t.Step(1);
     }},
    {"DeactivatedFirst",
     [](testing_support::TestWorld& t, GameObject& first) {
         t.Step(2);
         first.SetActive(false);
         t.Step(1);
     }},
};

class StorageReuseTest : public ::testing::TestWithParam<ReuseCase> {
  protected:
    void SetUp() override { gReuseEvents = &events_; }
    void TearDown() override { gReuseEvents = nullptr; }

    // The template: a shot with speed 4 and a child trail with a shot of its own.
    struct ReuseTemplate {
        std::shared_ptr<GameObject> root;
        std::shared_ptr<GameObject> trail;
    };
    static ReuseTemplate MakeTemplate(testing_support::TestWorld& t) {
        t.types.Component<ReuseShot>("ReuseShot")
            .Field("label", &ReuseShot::label)
            .Field("speed", &ReuseShot::speed);
        t.types.Component<ReuseExtra>("ReuseExtra");
        const engine::TypeInfo* shotType = t.types.Find(std::type_index(typeid(ReuseShot)));
        auto root = std::make_shared<GameObject>(nullptr, "Shot");
        auto* shot =
            static_cast<ReuseShot*>(root->AddComponent(shotType->CreateComponent(), shotType));
        shot->speed = 4.0f;
        auto trail = std::make_shared<GameObject>(nullptr, "Trail");
        auto* trailShot =
            static_cast<ReuseShot*>(trail->AddComponent(shotType->CreateComponent(), shotType));
        trailShot->label = "trail";
        trail->transform().SetParent(&root->transform());
        return {root, trail};
    }

    // What a copy goes through in its first frames and its end: the calls, fields and parts.
    ReuseEvents PlayCopy(testing_support::TestWorld& t, const GameObject& original) {
        events_.clear();
        GameObject& copy = t.world().Instantiate(original, engine::Vec3{1, 2, 0});
        ReuseEvents seen = {"components=" + std::to_string(copy.components().size()),
                            "children=" + std::to_string(copy.transform().childCount()),
                            "layer=" + std::to_string(copy.layer())};
        t.Step(6);
        auto* shot = copy.GetComponent<ReuseShot>();
        seen.push_back("speed=" + std::to_string(static_cast<int>(shot->speed)) +
                       " label=" + shot->label + " hits=" + std::to_string(shot->hitsTaken));
        t.world().Destroy(copy);
        t.Step(1);
        seen.insert(seen.end(), events_.begin(), events_.end());
        return seen;
    }

    ReuseEvents events_;
};

TEST_P(StorageReuseTest, ASecondCopyInTheFirstOnesMemoryCannotTellItFromAFreshOne) {
    // The copy as a fresh world makes it.
    testing_support::TestWorld freshWorld;
    const ReuseTemplate freshTemplate = MakeTemplate(freshWorld);
    const ReuseEvents fresh = PlayCopy(freshWorld, *freshTemplate.root);
    ASSERT_FALSE(fresh.empty());

    testing_support::TestWorld t;
    const ReuseTemplate made = MakeTemplate(t);
    const GameObject* original = made.root.get();
    GameObject& first = t.world().Instantiate(*original, engine::Vec3{1, 2, 0});
    const void* firstMemory = &first;
    GetParam().live(t, first);
    t.world().Destroy(first);
    t.Step(1);

    // Made where the first copy was (nothing holds a handle to it), yet fresh in every way.
    const size_t blocksBefore = t.world().storage().blocksInUse();
    GameObject& second = t.world().Instantiate(*original, engine::Vec3{1, 2, 0});
    EXPECT_EQ(static_cast<const void*>(&second), firstMemory) << "the memory is reused";
    EXPECT_GT(t.world().storage().blocksInUse(), blocksBefore);
    t.world().Destroy(second);
    t.Step(1);
    EXPECT_EQ(PlayCopy(t, *original), fresh);

    // The first copy's routines never reached anything later.
    t.StepSeconds(1.0);
    for (const std::string& event : events_) {
        EXPECT_EQ(event.find("Late"), std::string::npos) << event;
    }
}

INSTANTIATE_TEST_SUITE_P(Core, StorageReuseTest, ::testing::ValuesIn(kReuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Handles to a destroyed copy read empty, and while one is held its memory is not reused: a
// handle can never come to point at a later object.
TEST(StorageReuse, HeldHandlesReadEmptyAndKeepTheirMemoryFromReuse) {
    testing_support::TestWorld t;
    t.types.Component<ReuseShot>("ReuseShot").Field("speed", &ReuseShot::speed);
    const engine::TypeInfo* shotType = t.types.Find(std::type_index(typeid(ReuseShot)));
    auto original = std::make_shared<GameObject>(nullptr, "Shot");
    original->AddComponent(shotType->CreateComponent(), shotType);

    GameObject& first = t.world().Instantiate(*original);
    const Ref<GameObject> object(&first);
    const Ref<ReuseShot> shot(first.GetComponent<ReuseShot>());
    const void* firstMemory = &first;
    t.world().Destroy(first);
    t.Step(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(shot);
    for (int i = 0; i < 20; ++i) {
        GameObject& later = t.world().Instantiate(*original);
        EXPECT_NE(static_cast<const void*>(&later), firstMemory);
        EXPECT_FALSE(object) << "an old handle never reads a later object";
        EXPECT_FALSE(shot);
    }
}

}  // namespace
