/*
 * Runs a SkeletonAnimation component in a real world, from a scene file on disk to the pose it
 * shows. The fixture writes a small content folder, registers the animation types and assets,
 * loads the scene and keeps a pointer to the figure's component. Tests then step the world and
 * read back tracks, attachments and bones. Track 0 carries the base animation, and track 10 serves
 * for an overlay that plays on top of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/ObjectTree.h"
#include "support/RunProgram.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"

namespace {

using engine::SkeletonAnimation;

// A content folder holding the dev figure and a scene with one figure object.
class FigureSceneDir {
  public:
    // Copies the shipped figure and its picture next to the given scene, under the same relative
    // paths the scene uses to refer to them.
    explicit FigureSceneDir(const std::string& scene) {
        const std::map<std::string, std::string> files = {
            {"figures/dev/walker.json",
             testing_support::ReadShippedAsset("figures/dev/walker.json")},
            {"figures/dev/block.svg", testing_support::ReadShippedAsset("figures/dev/block.svg")},
            {"scenes/S.json", scene},
        };
        for (const auto& [path, text] : files) {
            const std::filesystem::path full = dir_.File(path);
            // An output stream creates a file but no folders, so these must exist first.
            std::filesystem::create_directories(full.parent_path());
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete before anything loads it.
            std::ofstream(full) << text;
        }
    }
    const std::string& path() const { return dir_.path(); }

  private:
    testing_support::TempDir dir_;
};

// Tests rely on these values: position and scale in FigureToWorld, the sorting order of 5, and
// "walk" as the looping base animation.
constexpr const char* kWalkerScene = R"({"objects": [
  {"name": "Walker", "position": [2, 1], "scale": 2, "components": [
    {"type": "SkeletonAnimation", "skeletonData": "figures/dev/walker.json",
     "animationName": "walk", "loop": true, "timeScale": 1, "sortingOrder": 5,
     "flipX": false}]}]})";

class FigureComponent : public ::testing::Test {
  protected:
    // Types and assets are registered here, ahead of SetUp, because loading the scene already
    // needs both.
    FigureComponent() : dir_(kWalkerScene), t_(dir_.path()) {
        engine::RegisterAnimTypes(t_.types);
        engine::RegisterAnimAssets(*t_.assets);
    }
    // Done here and not in the constructor because the ASSERT macros need a function returning
    // void. A fatal failure here also keeps the test body from running, so tests may use figure_
    // without a null check.
    void SetUp() override {
        engine::LoadSceneFile(*t_.assets, "scenes/S.json", &t_.world());
        engine::GameObject* walker = t_.world().Find("Walker");
        ASSERT_NE(walker, nullptr);
        figure_ = walker->GetComponent<SkeletonAnimation>();
        ASSERT_NE(figure_, nullptr);
    }
    // An empty track gives -1, which no expected time equals, so a lost animation shows as a
    // failed comparison and not as a crash.
    double TrackTime(int track) const {
        const engine::TrackEntry* entry = figure_->figure().Current(track);
        return entry != nullptr ? entry->time : -1.0;
    }

    // Must stay ahead of t_: members are built in this order, and the world is given the path of a
    // folder that has to be filled by then.
    FigureSceneDir dir_;
    testing_support::TestWorld t_;
    // Not owned: it points into the world held by t_.
    SkeletonAnimation* figure_ = nullptr;
};

constexpr double kFigureFrame = testing_support::TestWorld::kStep;

TEST_F(FigureComponent, FieldsComeFromContentAndAwakeStartsTheBaseAnimation) {
    EXPECT_EQ(figure_->skeletonData().path(), "figures/dev/walker.json");
    EXPECT_EQ(figure_->animationName(), "walk");
    EXPECT_TRUE(figure_->loop());
    EXPECT_EQ(figure_->sortingOrder(), 5);
    // No frame has been stepped yet, so the base animation was already started while the scene
    // loaded.
    EXPECT_EQ(figure_->CurrentAnimationName(0), "walk");
    EXPECT_TRUE(figure_->figure().Current(0)->loop);
    EXPECT_EQ(figure_->Pose().slots.size(), 4u);
    figure_->SetSortingOrder(7);
    EXPECT_EQ(figure_->sortingOrder(), 7);
}

TEST_F(FigureComponent, AdvancesWithScaledTimeAndItsOwnTimeScale) {
    t_.Step(30);
    EXPECT_NEAR(TrackTime(0), 30 * kFigureFrame, 1e-6);
    t_.world().time().SetTimeScale(0.0f);
    t_.Step(30);
    EXPECT_NEAR(TrackTime(0), 30 * kFigureFrame, 1e-6) << "time scale 0 freezes the figure";
    t_.world().time().SetTimeScale(1.0f);
    figure_->SetTimeScale(2.0f);
    t_.Step(10);
    // 30 steps at normal speed, 30 at world scale 0 and 10 at the figure's own scale 2 make 30 + 0
    // + 20 = 50 steps of track time.
    EXPECT_NEAR(TrackTime(0), 50 * kFigureFrame, 1e-6);
}

TEST_F(FigureComponent, HiddenOrDisabledFiguresHoldStill) {
    t_.Step(6);
    figure_->gameObject().SetActive(false);
    t_.Step(6);
    EXPECT_NEAR(TrackTime(0), 6 * kFigureFrame, 1e-6);
    figure_->gameObject().SetActive(true);
    figure_->SetEnabled(false);
    t_.Step(6);
    EXPECT_NEAR(TrackTime(0), 6 * kFigureFrame, 1e-6);
    figure_->SetEnabled(true);
    t_.Step(6);
    // Only the first and last six steps count, 6 + 0 + 0 + 6 = 12. Coming back on resumes the
    // track where it stood; a restart would give 6.
    EXPECT_NEAR(TrackTime(0), 12 * kFigureFrame, 1e-6);
}

TEST_F(FigureComponent, OneShotOverlayEndsAndTheBaseKeepsRunning) {
    const engine::AnimationData* attack = figure_->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    EXPECT_EQ(figure_->FindAnimation("fly"), nullptr);

    ASSERT_TRUE(figure_->SetAnimation(10, "attack", false));
    // The rotation from the skeleton's data, before any animation. The attack's key turns the arm
    // by 90 degrees from there, so the expected angle is built on it.
    const float armBase = figure_->skeletonData()->bones[3].rotation;
    t_.StepSeconds(0.3);  // within the stepped key from 0.25 s on
    EXPECT_EQ(figure_->CurrentAnimationName(10), "attack");
    EXPECT_NEAR(figure_->Pose().bones[3].rotation, armBase + 90.0f, 1e-3f);
    // Now 0.6 s in, past the attack's 0.5 s. An overlay that has ended leaves its track empty, so
    // the track has no name and does not count as complete either.
    t_.StepSeconds(0.3);
    EXPECT_EQ(figure_->CurrentAnimationName(10), "");
    EXPECT_FALSE(figure_->IsComplete(10));
    EXPECT_EQ(figure_->CurrentAnimationName(0), "walk");
    EXPECT_NEAR(TrackTime(0), t_.world().time().time(), 1e-6) << "the base ran all along";
}

TEST_F(FigureComponent, OneShotOnTheBaseHoldsAndKeepsItsName) {
    // Unlike the overlay on track 10, a one-shot on track 0 stays current after its end: it keeps
    // its name, reports complete and holds its last pose.
    ASSERT_TRUE(figure_->SetAnimation(0, "die", false));
    t_.StepSeconds(1.0);
    EXPECT_EQ(figure_->CurrentAnimationName(0), "die");
    EXPECT_TRUE(figure_->IsComplete(0));
    const int body = figure_->skeletonData()->FindBone("body");
    EXPECT_NEAR(figure_->Pose().bones[body].rotation, 90.0f, 1e-4f);
    EXPECT_EQ(figure_->GetAttachment("shield"), "") << "the die animation clears the shield";
}

TEST_F(FigureComponent, UnknownNamesAreLoggedAndChangeNothing) {
    EXPECT_FALSE(figure_->SetAnimation(0, "fly", true));
    // The message names both the animation asked for and the data file, so a wrong name in content
    // can be traced.
    EXPECT_TRUE(t_.log.Contains("no animation \"fly\"")) << testing::PrintToString(t_.log.Lines());
    EXPECT_TRUE(t_.log.Contains("figures/dev/walker.json"));
    EXPECT_EQ(figure_->CurrentAnimationName(0), "walk");
    EXPECT_FALSE(figure_->SetAttachment("shield", "shield_gold"));
    EXPECT_TRUE(t_.log.Contains("no attachment \"shield_gold\" in slot \"shield\""));
    EXPECT_EQ(figure_->GetAttachment("shield"), "shield_full");
}

TEST_F(FigureComponent, AttachmentsSetAndClearedByCode) {
    EXPECT_EQ(figure_->GetAttachment("shield"), "shield_full");
    ASSERT_TRUE(figure_->SetAttachment("shield", "shield_worn"));
    EXPECT_EQ(figure_->GetAttachment("shield"), "shield_worn");
    // The base animation plays on during these frames and must not put the old attachment back.
    t_.Step(3);
    EXPECT_EQ(figure_->GetAttachment("shield"), "shield_worn");
    // An empty name is a valid request that clears the slot, unlike the unknown name refused in
    // the test above.
    ASSERT_TRUE(figure_->SetAttachment("shield", ""));
    EXPECT_EQ(figure_->GetAttachment("shield"), "");
    const int slot = figure_->skeletonData()->FindSlot("shield");
    EXPECT_TRUE(figure_->Pose().slots[slot].picture().empty());
}

TEST_F(FigureComponent, AnimationNameReplacesTheBaseWithTheLoopFlag) {
    t_.Step(6);
    figure_->SetAnimationName("walk");
    EXPECT_NEAR(TrackTime(0), 6 * kFigureFrame, 1e-6) << "the playing animation does not restart";
    // The flag has to be set before the name: the new base animation takes the loop setting that
    // holds when it starts.
    figure_->SetLoop(false);
    figure_->SetAnimationName("attack");
    EXPECT_EQ(figure_->CurrentAnimationName(0), "attack");
    EXPECT_FALSE(figure_->figure().Current(0)->loop);
    EXPECT_EQ(figure_->animationName(), "attack");
    // An unknown name is not stored, so the field goes on naming the animation that plays.
    figure_->SetAnimationName("fly");
    EXPECT_EQ(figure_->animationName(), "attack");
}

TEST_F(FigureComponent, CopiesPlayOnTheirOwn) {
    // Moves the original's track on, so that a copy which took over its time would be told apart
    // from one that starts at 0.
    t_.Step(12);
    engine::GameObject& copy = t_.world().Instantiate(figure_->gameObject());
    auto* copied = copy.GetComponent<SkeletonAnimation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->CurrentAnimationName(0), "walk");
    EXPECT_NEAR(copied->figure().Current(0)->time, 0.0, 1e-9);
    // Clearing the copy's shield must leave the original's alone: the skeleton data may be common
    // to both, the attachments are not.
    copied->SetAttachment("shield", "");
    EXPECT_EQ(figure_->GetAttachment("shield"), "shield_full");
    EXPECT_EQ(copied->sortingOrder(), 5);
}

TEST_F(FigureComponent, FigureToWorldPlacesThePoseWithTheObject) {
    figure_->SetAnimation(0, "walk", true);  // at its start
    const engine::Affine2 toWorld = figure_->FigureToWorld();
    const int body = figure_->skeletonData()->FindBone("body");
    // body sits 0.5 above the figure's origin; the object is at (2, 1) scaled 2.
    const engine::Vec2 p = toWorld.Apply(figure_->Pose().bones[body].world.translation());
    // Scale comes before position: x = 0 * 2 + 2 = 2 and y = 0.5 * 2 + 1 = 2.
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    figure_->SetFlipX(true);
    const int arm = figure_->skeletonData()->FindBone("arm");
    // The flip shows in the pose itself, so the arm is read in the figure's own space, without
    // toWorld and its scale of 2.
    EXPECT_NEAR(figure_->Pose().bones[arm].world.translation().x, -0.2f, 1e-5f);
}

}  // namespace
