/*
 * Loads scenes and templates whose buttons name their click operations in JSON, taps them through
 * the input system, and checks which component methods ran. Types and methods are registered by
 * name first, since a binding is text that has to be matched to a registered operation.
 * ClickCounter logs its calls as lines, so order and converted arguments can be compared directly.
 * Faulty bindings are checked by message, line and column. The last case builds its objects in
 * code and covers a panel hidden by its animator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/data/ContentError.h"
#include "engine/data/ObjectTree.h"
#include "engine/input/Button.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/input/PointerSpace.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/UIRect.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// A scene controller whose operations buttons call.
class ClickCounter : public Component {
  public:
    Lines calls;
    void Bump() { calls.push_back("Bump"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    // Four characters of "2.000000" leave "2.00"; a larger number would keep fewer decimals.
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f).substr(0, 4)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
};

// A content folder of its own holding the given files, removed with the object.
class ButtonContentDir {
  public:
    // Keys are paths inside the folder, values the file texts. Folders are made first because an
    // ofstream does not create them, and the unnamed stream closes at the end of its statement, so
    // the files are written out once the constructor returns.
    explicit ButtonContentDir(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) {
            const std::filesystem::path full = dir_.File(path);
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full) << text;
        }
    }
    const std::string& path() const { return dir_.path(); }

  private:
    testing_support::TempDir dir_;
};

// The objects of a scene: "Home" with the counter, and the canvas with the button "Play"
// (centred, 200×100) whose onClick is the given JSON.
std::string ButtonScene(const std::string& onClick) {
    return R"({"objects": [
  {"name": "Home", "components": [{"type": "ClickCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "UIRect", "size": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [
)" + onClick +
           R"(
      ]}]},
    {"name": "Panel", "active": false, "components": [{"type": "UIRect"}]}
  ]}
]}
)";
}

// The target "." stands for the template's root, Dialog, and not for Ok, which holds the binding:
// the counter sits on Dialog.
constexpr const char* kDialogTemplate = R"({"name": "Dialog",
  "components": [{"type": "UIRect", "size": [300, 300]}, {"type": "ClickCounter"}],
  "children": [
    {"name": "Ok", "components": [
      {"type": "UIRect", "size": [100, 50]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": ".", "component": "ClickCounter", "method": "Bump"}]}
    ]}
  ]}
)";

// The ClickCounter bindings cover an integer, a text, a whole number passed to a float parameter,
// and no argument. The last binding calls the object itself, under the name GameObject, and its
// target is found although it is inactive.
constexpr const char* kMainBindings = R"(
        {"target": "Home", "component": "ClickCounter", "method": "Add", "argument": 3},
        {"target": "Home", "component": "ClickCounter", "method": "Say", "argument": "hi"},
        {"target": "Home", "component": "ClickCounter", "method": "Scale", "argument": 2},
        {"target": "Home", "component": "ClickCounter", "method": "Bump"},
        {"target": "Canvas/Panel", "component": "GameObject", "method": "SetActive",
         "argument": true})";

// content_ must stay declared before t: members are built in declaration order, and t is given
// content_'s path.
class InputButtonTest : public ::testing::Test {
  protected:
    InputButtonTest()
        : content_({{"scenes/Main.json", ButtonScene(kMainBindings)},
                    {"templates/Dialog.json", kDialogTemplate}}),
          t(content_.path()) {
        RegisterRenderTypes(t.types);
        RegisterInputTypes(t.types);
        // "component" and "method" in the JSON are matched against these strings, and the C++
        // parameter type decides which argument a binding may carry.
        t.types.Component<ClickCounter>("ClickCounter")
            .Method("Bump", &ClickCounter::Bump)
            .Method("Add", &ClickCounter::Add)
            .Method("Scale", &ClickCounter::Scale)
            .Method("Say", &ClickCounter::Say);
        input = &InputSystem::Install(t.world());
    }

    // Press and release get a frame each and share one screen point, so a tap makes a click
    // without any drag.
    void Tap(Vec2 canvas) {
        const Vec2 screen = PointerSpace::Of(t.world()).CanvasToScreen(canvas);
        input->Push({PointerInput::Type::Down, kScriptedFinger, PointerKind::Touch, screen});
        t.Step();
        input->Push({PointerInput::Type::Up, kScriptedFinger, PointerKind::Touch, screen});
        t.Step();
    }
    // The error of loading a scene with the given onClick, or "" when it loads.
    std::string LoadError(const std::string& onClick) {
        // The bad scene has a folder and an Assets of its own but shares the registered types, so
        // names resolve as in the fixture. No world is passed, so nothing of it lands in
        // t.world(). Exceptions other than ContentError are not caught here and fail the case.
        ButtonContentDir bad({{"scenes/Bad.json", ButtonScene(onClick)}});
        Assets assets(bad.path(), t.types, t.log);
        RegisterDataAssets(assets);
        try {
            LoadSceneFile(assets, "scenes/Bad.json", nullptr);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    ButtonContentDir content_;
    testing_support::TestWorld t;
    InputSystem* input = nullptr;
};

TEST_F(InputButtonTest, ClickCallsTheBoundOperationsInOrderWithTheirArguments) {
    LoadSceneFile(*t.assets, "scenes/Main.json", &t.world());
    auto* counter = t.world().Find("Home")->GetComponent<ClickCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->calls.empty());

    Tap({50, 20});
    EXPECT_EQ(counter->calls, (Lines{"Add 3", "Say hi", "Scale 2.00", "Bump"}));
    EXPECT_TRUE(t.world().Find("Canvas/Panel")->activeSelf());

    t.world().Find("Canvas/Play")->GetComponent<Button>()->interactable = false;
    Tap({50, 20});
    EXPECT_EQ(counter->calls.size(), 4u) << "a button that is not interactable calls nothing";
}

TEST_F(InputButtonTest, CopiesOfATemplateCallTheirOwnCopies) {
    LoadSceneFile(*t.assets, "scenes/Main.json", &t.world());
    GameObject& canvas = *t.world().Find("Canvas");
    auto dialog = t.assets->Load<Template>("templates/Dialog.json");
    // The dialogs are 300 wide, so the copies cover x from -450 to -150 and from 150 to 450
    // without overlapping, and the tap at 300 falls on the right one. A copy that kept the
    // template's target would log on dialog->root instead.
    GameObject& left = t.world().Instantiate(*dialog->root, Vec3{-300, 0}, 0, &canvas.transform());
    GameObject& right = t.world().Instantiate(*dialog->root, Vec3{300, 0}, 0, &canvas.transform());

    Tap({300, 0});
    EXPECT_EQ(right.GetComponent<ClickCounter>()->calls, (Lines{"Bump"}));
    EXPECT_TRUE(left.GetComponent<ClickCounter>()->calls.empty());
    EXPECT_TRUE(dialog->root->GetComponent<ClickCounter>()->calls.empty());
}

TEST_F(InputButtonTest, BindingsThatCannotWorkAreContentErrorsAtTheirPosition) {
    struct BadBinding {
        const char* binding;
        const char* at;  // where in the binding the error points
        const char* message;
    };
    // The second entry is a piece of the binding that starts at the reported character. Where a
    // field is missing altogether, the position is the binding's opening brace.
    const BadBinding cases[] = {
        {R"({"target": "Home", "component": "Nope", "method": "Bump"})", R"("Nope")",
         "onClick[0].component: unknown component \"Nope\""},
        {R"({"target": "Home", "component": "ClickCounter", "method": "Jump"})", R"("Jump")",
         "onClick[0].method: ClickCounter has no operation \"Jump\""},
        {R"({"target": "Canvas", "component": "ClickCounter", "method": "Bump"})", R"("Canvas")",
         "onClick[0].target: object \"Canvas\" has no ClickCounter component"},
        {R"({"target": "Nowhere", "component": "ClickCounter", "method": "Bump"})", R"("Nowhere")",
         "onClick[0].target: no object at path \"Nowhere\""},
        {R"({"target": "Home", "component": "ClickCounter", "method": "Add", "argument": "x"})",
         R"("x")", "onClick[0].argument: ClickCounter.Add takes an integer"},
        {R"({"target": "Home", "component": "ClickCounter", "method": "Bump", "argument": 1})",
         R"(1})", "onClick[0].argument: ClickCounter.Bump takes no argument"},
        {R"({"target": "Home", "component": "ClickCounter", "method": "Say", "argument": [1]})",
         R"([1])", "onClick[0].argument: expected a number, true/false or a text"},
        {R"({"component": "ClickCounter", "method": "Bump"})", R"({"component")",
         "onClick[0]: a click binding needs a target object"},
        {R"({"target": "Home", "component": "GameObject", "method": "Destroy"})", R"("Destroy")",
         "GameObject has no operation \"Destroy\""},
        {R"({"target": "Home", "component": "ClickCounter", "method": "Bump", "arg": 1})", R"(1})",
         "unknown field \"arg\" of ButtonBinding"},
    };
    for (const BadBinding& c : cases) {
        SCOPED_TRACE(c.binding);
        const std::string onClick = std::string("        ") + c.binding;
        const std::string text = ButtonScene(onClick);
        // The search starts at "onClick" because names such as "Canvas" also occur earlier in the
        // scene.
        const size_t offset = text.find(c.at, text.find("\"onClick\""));
        ASSERT_NE(offset, std::string::npos);
        const size_t lineStart = text.rfind('\n', offset) + 1;
        const int line =
            static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n')) + 1;
        const std::string where = "scenes/Bad.json:" + std::to_string(line) + ":" +
                                  std::to_string(offset - lineStart + 1) + ": ";
        const std::string error = LoadError(onClick);
        EXPECT_TRUE(error.starts_with(where)) << error << "\nexpected at " << where;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A correct binding in the same scene loads, which shows that the errors above come from the
    // bindings and not from the text around them.
    EXPECT_EQ(LoadError(R"({"target": "Home", "component": "ClickCounter", "method": "Bump"})"),
              "");
}

// A panel that its animator keeps hidden (alpha 0, not visible) must not take clicks meant for
// what lies under it, nor click its own buttons.
TEST(InputHiddenPanelTest, AnAnimatorHiddenPanelTakesNoPointer) {
    testing_support::TestWorld t;
    engine::RegisterEngineTypes(t.types);
    t.types.Component<ClickCounter>("ClickCounter").Method("Bump", &ClickCounter::Bump);
    auto& world = t.world();
    InputSystem& input = InputSystem::Install(world);
    GameObject& home = world.CreateObject("Home");
    auto* counter = home.AddComponent<ClickCounter>();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The object is switched on after its size, picture and binding are set, so the button does
    // not become active half set up. The binding holds home by reference, not by path.
    auto addButton = [&](GameObject& parent, const char* name) -> GameObject& {
        GameObject& b = world.CreateObject(name, &parent.transform());
        b.SetActive(false);
        b.AddComponent<UIRect>()->size = {200, 100};
        b.AddComponent<Image>();
        b.AddComponent<Button>()->onClick.push_back(
            {Ref<GameObject>(&home), "ClickCounter", "Bump", {}});
        b.SetActive(true);
        return b;
    };
    addButton(canvas, "Under");
    // As the later sibling the panel lies over Under, and both are centred, so a tap at the centre
    // meets both.
    GameObject& panel = world.CreateObject("Panel", &canvas.transform());
    panel.SetActive(false);
    panel.AddComponent<UIRect>()->size = {400, 400};
    std::string error;
    auto controller = t.assets->TryLoad<AnimatorData>("animators/dev/panel.json", error);
    ASSERT_TRUE(controller) << error;
    auto* animator = panel.AddComponent<Animator>();
    animator->SetController(AssetRef<AnimatorData>(controller, "animators/dev/panel.json"));
    panel.SetActive(true);
    GameObject& covering = addButton(panel, "Covering");
    // The animator gets two frames to put its hidden starting state onto the panel before the
    // first tap.
    t.Step(2);

    const Vec2 screen = PointerSpace::Of(world).CanvasToScreen({0, 0});
    auto tap = [&] {
        input.Push({PointerInput::Type::Down, kScriptedFinger, PointerKind::Touch, screen});
        t.Step();
        input.Push({PointerInput::Type::Up, kScriptedFinger, PointerKind::Touch, screen});
        t.Step();
    };
    tap();
    EXPECT_EQ(counter->calls.size(), 1u) << "the hidden panel lets the press through to Under";

    animator->SetBool("show", true);
    t.Step(30);
    // The log is emptied after the 30 frames given to the change of state; with Covering's binding
    // removed as well, a new line could come from Under alone.
    counter->calls.clear();
    covering.GetComponent<Button>()->onClick.clear();  // the shown panel's button does nothing
    tap();
    EXPECT_TRUE(counter->calls.empty()) << "once shown, the panel covers what is under it";
}

}  // namespace
}  // namespace engine
