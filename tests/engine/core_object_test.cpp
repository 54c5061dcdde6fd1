/*
 * Checks what happens to a component's fields and handles when its object is copied from a
 * template, sent messages or loaded with a scene, and what a trace event carries. The fixture
 * registers one component type with its fields and operations by name, and opens the test content
 * from which templates and scenes are read. Scene tests give the world a scene source before they
 * load. A load asked for with LoadScene happens at the end of a frame, so they step before they
 * look for the new scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/data/ObjectTree.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::SendMode;

// A component with handles and operations, to see how copies and messages treat them.
class Linker : public Component {
  public:
    std::string label;
    Ref<GameObject> target;
    Ref<Linker> part;
    Ref<GameObject> outside;
    // Read once, in Awake, so a value set later does not make the object survive a scene load.
    bool keep = false;
    int32_t type = 0;
    // Not registered as a field; it logs the operations that messages reached, with their
    // arguments.
    std::vector<std::string> calls;

    void Awake() override {
        if (keep) {
            world().DontDestroyOnLoad(gameObject());
        }
    }
    void SetRowOder(int row) { calls.push_back("SetRowOder " + std::to_string(row)); }
    void Ping() { calls.push_back("Ping"); }
};

class ObjectTest : public ::testing::Test {
  protected:
    ObjectTest() : t(HEDGEROW_TEST_DATA "/content") {
        t.types.Component<Linker>("Linker")
            .Field("label", &Linker::label)
            .Field("target", &Linker::target)
            .Field("part", &Linker::part)
            .Field("outside", &Linker::outside)
            .Field("keep", &Linker::keep)
            .Field("type", &Linker::type)
            .Method("SetRowOder", &Linker::SetRowOder)
            .Method("Ping", &Linker::Ping);
    }
    testing_support::TestWorld t;
};

TEST_F(ObjectTest, TemplateCopiesPointAtTheirOwnParts) {
    std::string error;
    auto walker = t.assets->TryLoad<engine::Template>("templates/Walker.json", error);
    ASSERT_TRUE(walker) << error;
    auto& world = t.world();
    GameObject& elsewhere = world.CreateObject("elsewhere");
    // Set on the template itself, so both copies below start from a handle to an object that is
    // not part of it.
    walker->root->GetComponent<Linker>()->outside = Ref<GameObject>(&elsewhere);

    GameObject& a = world.Instantiate(*walker->root, engine::Vec3{4, 2, 0});
    GameObject& b = world.Instantiate(*walker->root, engine::Vec3{6, 2, 0});
    for (GameObject* copy : {&a, &b}) {
        auto* root = copy->GetComponent<Linker>();
        GameObject* body = &copy->transform().Find("Figure/Body")->gameObject();
        EXPECT_EQ(root->target.get(), body) << "inside handles point at the copy's parts";
        EXPECT_EQ(root->part.get(), body->GetComponent<Linker>());
        EXPECT_EQ(body->GetComponent<Linker>()->target.get(), copy);
        EXPECT_EQ(root->outside.get(), &elsewhere) << "outside handles are kept";
        EXPECT_FALSE(copy->activeSelf()) << "the template is stored inactive";
        EXPECT_EQ(copy->tag(), "Zombies");
        EXPECT_EQ(copy->layer(), world.layers().Find("Zombies"));
    }
    EXPECT_EQ(a.transform().position(), (engine::Vec3{4, 2, 0}));
    // The body sits 0.5 right of and 1 above its root, so a root at (4, 2) puts it at (4.5, 3).
    EXPECT_EQ(a.transform().Find("Figure/Body")->position(), (engine::Vec3{4.5f, 3, 0}));
    EXPECT_EQ(walker->root->world(), nullptr) << "the original stays outside the world";
}

TEST_F(ObjectTest, MessagesReachEveryReceiverAndReportMissingOnes) {
    auto& world = t.world();
    GameObject& obj = world.CreateObject("obj");
    auto* first = obj.AddComponent<Linker>();
    auto* second = obj.AddComponent<Linker>();
    // One message goes to both components of the object, and the result tells whether it was
    // received.
    EXPECT_TRUE(world.SendMessage(obj, "SetRowOder", 3));
    EXPECT_EQ(first->calls, std::vector<std::string>{"SetRowOder 3"});
    EXPECT_EQ(second->calls, std::vector<std::string>{"SetRowOder 3"});

    struct Case {
        SendMode mode;
        bool logged;
    };
    for (Case c :
         {Case{SendMode::RequireReceiver, true}, Case{SendMode::DontRequireReceiver, false}}) {
        // Without this the line logged by the first case would still be there for the second,
        // which expects none.
        t.log.Clear();
        EXPECT_FALSE(world.SendMessage(obj, "NoSuchOperation", {}, c.mode));
        EXPECT_EQ(t.log.Contains("SendMessage NoSuchOperation has no receiver!"), c.logged);
    }
    // A float argument reaches an int operation.
    world.SendMessage(obj, "SetRowOder", 2.0f);
    EXPECT_EQ(first->calls.back(), "SetRowOder 2");
}

TEST_F(ObjectTest, SceneLoadWaitsForTheEndOfTheFrameAndKeepsSurvivors) {
    engine::FileSceneSource scenes(*t.assets);
    auto& world = t.world();
    world.SetSceneSource(&scenes);
    // Loads on the spot, so the objects can be looked up without a step.
    ASSERT_TRUE(world.LoadSceneNow("First"));
    EXPECT_EQ(world.sceneName(), "First");
    GameObject* pointer = world.Find("Pointer");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetComponent<Linker>()->target.get(), world.Find("Field/Spawn/Figure/Body"));
    GameObject* spawn = world.Find("Field/Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(spawn->activeSelf()) << "a scene may override a template's fields";
    EXPECT_EQ(spawn->GetComponent<Linker>()->label, "spawned");
    EXPECT_EQ(spawn->transform().position(), (engine::Vec3{4, 2, 0}));
    // Handles and not pointers, because the next load destroys one of the two and a handle then
    // reads empty.
    Ref<GameObject> keeper(world.Find("Keeper"));
    Ref<GameObject> field(world.Find("Field"));

    world.LoadScene("Second");
    EXPECT_EQ(world.sceneName(), "First") << "deferred to the end of the frame";
    EXPECT_TRUE(field);
    t.Step();
    EXPECT_EQ(world.sceneName(), "Second");
    EXPECT_FALSE(field);
    EXPECT_TRUE(keeper) << "objects marked to survive scene loads stay";
    EXPECT_NE(world.Find("Only"), nullptr);

    // A scene that cannot be found leaves the current one in place and logs an error.
    world.LoadScene("Missing");
    t.Step();
    EXPECT_EQ(world.sceneName(), "Second");
    EXPECT_TRUE(t.log.Contains("Scene \"Missing\" does not exist"));
}

TEST_F(ObjectTest, AComponentWithATypeFieldNamesItsKindWithComponent) {
    engine::FileSceneSource scenes(*t.assets);
    auto& world = t.world();
    world.SetSceneSource(&scenes);
    ASSERT_TRUE(world.LoadSceneNow("Typed"));
    auto* linker = world.Find("Strike")->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    // The component has a field of its own called "type"; its value must arrive as data while the
    // kind is still recognised.
    EXPECT_EQ(linker->type, 3);
    EXPECT_EQ(linker->label, "typed");
}

TEST_F(ObjectTest, TraceLinesCarryTimeFrameAndEvent) {
    std::vector<nlohmann::json> events;
    t.trace.SetListener([&](const nlohmann::json& e) { events.push_back(e); });
    auto& world = t.world();
    t.StepSeconds(0.5);
    world.trace().Emit("probe", {{"row", 2}});
    // The 30 frames stepped before the event send nothing to the listener themselves.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["ev"], "probe");
    EXPECT_EQ(events[0]["row"], 2);
    EXPECT_DOUBLE_EQ(events[0]["t"].get<double>(), 0.5);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(events[0]["frame"], 30);
}

}  // namespace
