/*
 * Plays animators inside a loaded scene. The fixture writes a shipped controller, a small panning
 * controller and a scene file into a temporary directory, registers the animation types and
 * assets, and only then loads the scene. Tests set parameters by name, step the clock, and read
 * back state, alpha and transform. Expected numbers combine the rest position and scale in the
 * scene file with the tween values in the controllers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/data/ObjectTree.h"
#include "support/RunProgram.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::GameObject;

// The dev panel animator and a scene: a panel with a child label, and a camera that pans.
class AnimatorSceneDir {
  public:
    AnimatorSceneDir() {
        const std::map<std::string, std::string> files = {
            {"animators/dev/panel.json",
             testing_support::ReadShippedAsset("animators/dev/panel.json")},
            {"animators/pan.json", R"({
               "parameters": [{"name": "left", "type": "trigger"}, {"name": "right", "type": "trigger"}],
               "states": [
                 {"name": "home"},
                 {"name": "toLeft", "duration": 1, "position": {"from": [0, 0], "to": [-4, 0]}},
                 {"name": "back", "duration": 1, "position": {"from": [-4, 0], "to": [0, 0]}}],
               "transitions": [
                 {"from": "home", "to": "toLeft", "trigger": "left"},
                 {"from": "toLeft", "to": "back", "trigger": "right"}]})"},
            {"scenes/S.json", R"({"objects": [
               {"name": "Panel", "position": [1, 2], "scale": 2, "components": [
                  {"type": "Animator", "controller": "animators/dev/panel.json"}],
                "children": [{"name": "Label"}]},
               {"name": "Pause", "components": [
                  {"type": "Animator", "controller": "animators/dev/panel.json",
                   "unscaledTime": true}]},
               {"name": "Camera", "position": [3, 0, -10], "components": [
                  {"type": "Animator", "controller": "animators/pan.json"}]}]})"},
        };
        for (const auto& [path, text] : files) {
            const std::filesystem::path full = dir_.File(path);
            // The keys hold nested paths such as animators/dev/panel.json, and an ofstream does
            // not create missing directories, so the parent is made first.
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full) << text;
        }
    }
    const std::string& path() const { return dir_.path(); }

  private:
    testing_support::TempDir dir_;
};

class AnimatorComponent : public ::testing::Test {
  protected:
    // t_ is built from dir_'s path, so dir_ must stay declared above it: members are constructed
    // in declaration order, and the files exist by the time the world gets the path.
    AnimatorComponent() : t_(dir_.path()) {
        engine::RegisterAnimTypes(t_.types);
        engine::RegisterAnimAssets(*t_.assets);
    }
    // ASSERT_ macros return from the function, so these checks cannot move into the constructor. A
    // fatal failure here keeps the test body from running.
    void SetUp() override {
        engine::LoadSceneFile(*t_.assets, "scenes/S.json", &t_.world());
        for (const char* name : {"Panel", "Pause", "Camera"}) {
            GameObject* o = t_.world().Find(name);
            ASSERT_NE(o, nullptr) << name;
            ASSERT_NE(o->GetComponent<Animator>(), nullptr) << name;
        }
    }
    // Looks the object up at every call and dereferences without a check, which holds for the
    // names SetUp has verified; a new name belongs in that list too.
    Animator& Of(const char* name) { return *t_.world().Find(name)->GetComponent<Animator>(); }
    engine::Transform& TransformOf(const char* name) { return t_.world().Find(name)->transform(); }

    AnimatorSceneDir dir_;
    testing_support::TestWorld t_;
};

TEST_F(AnimatorComponent, InitialStateIsAppliedAtAwake) {
    Animator& panel = Of("Panel");
    EXPECT_EQ(panel.CurrentState(), "hidden");
    EXPECT_FALSE(panel.visible());
    EXPECT_FLOAT_EQ(panel.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(TransformOf("Panel").localScale().x, 0.0f);
    EXPECT_EQ(engine::InheritedAlpha(*t_.world().Find("Panel/Label")), 0.0f);
    EXPECT_EQ(TransformOf("Panel").localPosition(), (engine::Vec3{1.0f, 2.0f, 0.0f}))
        << "no state moves the panel: its position is left alone";
}

TEST_F(AnimatorComponent, ShowOpensThePanelRelativeToItsRestScale) {
    Animator& panel = Of("Panel");
    panel.SetBool("show", true);
    EXPECT_TRUE(panel.GetBool("show"));
    t_.Step();
    EXPECT_EQ(panel.CurrentState(), "opening");
    t_.StepSeconds(0.5);
    EXPECT_EQ(panel.CurrentState(), "shown");
    // The scene gives the panel a scale of 2, so fully open means back to 2, not 1: the tween
    // multiplies the rest scale instead of replacing it.
    EXPECT_FLOAT_EQ(TransformOf("Panel").localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(TransformOf("Panel").localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(engine::InheritedAlpha(*t_.world().Find("Panel/Label")), 1.0f);

    panel.SetBool("show", false);
    // A tenth of a second lands inside the closing tween, so alpha lies strictly between its ends;
    // 0.2 more finishes it.
    t_.StepSeconds(0.1);
    EXPECT_EQ(panel.CurrentState(), "closing");
    EXPECT_GT(panel.alpha(), 0.0f);
    EXPECT_LT(panel.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(engine::InheritedAlpha(*t_.world().Find("Panel/Label")), panel.alpha());
    t_.StepSeconds(0.2);
    EXPECT_EQ(panel.CurrentState(), "hidden");
}

TEST_F(AnimatorComponent, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    t_.world().time().SetTimeScale(0.0f);
    // Both animators share a controller and get the same input; they differ in unscaledTime.
    // Taking a transition needs no elapsed time, so Panel still enters opening, but its tween
    // stays at the start.
    Of("Panel").SetBool("show", true);
    Of("Pause").SetBool("show", true);
    t_.Step(60);
    EXPECT_EQ(Of("Pause").CurrentState(), "shown");
    EXPECT_FLOAT_EQ(Of("Pause").alpha(), 1.0f);
    EXPECT_EQ(Of("Panel").CurrentState(), "opening") << "scaled time stands still";
    EXPECT_FLOAT_EQ(Of("Panel").alpha(), 0.0f);
}

TEST_F(AnimatorComponent, PositionTweensAreOffsetsFromTheAwakePosition) {
    Animator& camera = Of("Camera");
    camera.SetTrigger("left");
    t_.Step();
    EXPECT_EQ(camera.CurrentState(), "toLeft");
    t_.StepSeconds(0.5);
    // The camera rests at x 3 and half of the -4 offset is -2, so x is near 1. At 4 units a second
    // the 0.1 tolerance covers 0.025 s, room for the frame already stepped.
    EXPECT_NEAR(TransformOf("Camera").localPosition().x, 3.0f - 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(TransformOf("Camera").localPosition().z, -10.0f);
    // That makes 1.5 s in a 1 s tween whose only exit waits for a trigger, so x stays at 3 - 4 =
    // -1.
    t_.StepSeconds(1.0);
    EXPECT_NEAR(TransformOf("Camera").localPosition().x, -1.0f, 1e-5f) << "held at the end";
    camera.SetTrigger("right");
    // The offset now runs from -4 to 0, so x ends at 3 + 0. With no outgoing transition, back
    // remains the current state after its 1 s.
    t_.StepSeconds(1.1);
    EXPECT_EQ(camera.CurrentState(), "back");
    EXPECT_NEAR(TransformOf("Camera").localPosition().x, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(TransformOf("Camera").localScale().x, 1.0f) << "no state scales the camera";
}

TEST_F(AnimatorComponent, TriggersByMessageAndUnknownNamesIgnored) {
    Animator& panel = Of("Panel");
    panel.SetBool("show", true);
    t_.StepSeconds(0.5);
    ASSERT_EQ(panel.CurrentState(), "shown");
    panel.SetTrigger("no such trigger");
    panel.SetBool("no such bool", true);
    EXPECT_FALSE(panel.GetBool("no such bool"));
    EXPECT_TRUE(t_.world().SendMessage(panel.gameObject(), "SetTrigger", std::string("shake")));
    t_.Step();
    EXPECT_EQ(panel.CurrentState(), "shaking");
    t_.StepSeconds(0.05);
    EXPECT_NE(TransformOf("Panel").localPosition().x, 1.0f) << "shaking moves the panel";
    t_.StepSeconds(0.5);
    EXPECT_EQ(panel.CurrentState(), "shown");
    EXPECT_NEAR(TransformOf("Panel").localPosition().x, 1.0f, 1e-5f);
    // An empty log also shows that the unknown names above were dropped silently.
    EXPECT_TRUE(t_.log.Lines().empty()) << testing::PrintToString(t_.log.Lines());
}

TEST_F(AnimatorComponent, SwitchedOffAnimatorHoldsItsLastValues) {
    Animator& panel = Of("Panel");
    panel.SetBool("show", true);
    t_.Step(3);
    // Alpha and state are copied here, so the checks after 60 more frames compare with the moment
    // of switching off.
    const float alpha = panel.alpha();
    const std::string state = panel.CurrentState();
    panel.SetEnabled(false);
    t_.Step(60);
    EXPECT_EQ(panel.CurrentState(), state);
    EXPECT_FLOAT_EQ(panel.alpha(), alpha);
    EXPECT_FLOAT_EQ(engine::InheritedAlpha(panel.gameObject()), alpha);
    panel.SetEnabled(true);
    t_.StepSeconds(0.5);
    EXPECT_EQ(panel.CurrentState(), "shown");
}

TEST_F(AnimatorComponent, WithoutAControllerNothingHappens) {
    GameObject& o = t_.world().CreateObject("Bare");
    o.transform().SetLocalPosition({5.0f, 0.0f});
    Animator* animator = o.AddComponent<Animator>();
    animator->SetTrigger("show");
    animator->SetBool("show", true);
    t_.Step(3);
    // Without a controller the answers are neutral: no state name, full alpha and visible, so the
    // object is not hidden.
    EXPECT_EQ(animator->CurrentState(), "");
    EXPECT_FLOAT_EQ(animator->alpha(), 1.0f);
    EXPECT_TRUE(animator->visible());
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 5.0f);
}

}  // namespace
