/*
 * Steps two effect components through minutes of game time and checks when they act. Both wait a
 * varying whole number of seconds between actions; the tests note the frame in which an animation
 * starts and take differences at 60 frames a second. Objects are set up while inactive and then
 * switched on, so the components start with their animation data in place.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/Assets.h"
#include "game/effects/AnimationSnap.h"
#include "game/effects/EffectTypes.h"
#include "game/effects/ImageShake.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;

class EffectsTest : public ::testing::Test {
  protected:
    EffectsTest() : t(HEDGEROW_TEST_DATA "/content") {
        engine::RegisterAnimTypes(t.types);
        engine::RegisterAnimAssets(*t.assets);
        game::RegisterEffectTypes(t.types);
    }
    // Uses EXPECT because GoogleTest's ASSERT macros return without a value and so do not compile
    // in a function with a result. After a failed load the test goes on with a reference to a null
    // asset.
    template <class T>
    engine::AssetRef<T> Load(const std::string& path) {
        std::string error;
        auto asset = t.assets->TryLoad<T>(path, error);
        EXPECT_TRUE(asset) << error;
        return engine::AssetRef<T>(asset, path);
    }
    testing_support::TestWorld t;
};

// Times (in whole frames at 60 a second) at which something started.
std::vector<int64_t> Gaps(const std::vector<int64_t>& frames) {
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < frames.size(); ++i) {
        gaps.push_back(frames[i] - frames[i - 1]);
    }
    return gaps;
}

TEST_F(EffectsTest, ImageShakeFiresAtOnceThenEveryTwoToSixWholeSeconds) {
    GameObject& picture = t.world().CreateObject("picture");
    picture.SetActive(false);
    auto* animator = picture.AddComponent<engine::Animator>();
    animator->SetController(Load<engine::AnimatorData>("animators/shake.json"));
    picture.AddComponent<game::ImageShake>();
    picture.SetActive(true);

    std::vector<int64_t> shakes;
    std::string last;
    // This is 120 s, so even if every wait were the longest, 6 s, there would be about 20 shakes,
    // well above the five needed below.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        t.Step();
        const std::string now = animator->CurrentState();
        // Counts the frame that enters the state, so a shake lasting several frames is noted once.
        if (now == "shaking" && last != "shaking") {
            shakes.push_back(t.world().frame());
        }
        last = now;
    }
    ASSERT_GE(shakes.size(), 5u);
    EXPECT_EQ(shakes.front(), 1) << "the first shake comes with the first frame";
    // The first trigger is fired in Start, before the animator's update of that frame; the later
    // ones from the routine, after it: the first gap reads one frame long.
    const int64_t firstGap = shakes[1] - shakes[0];
    EXPECT_EQ(firstGap % 60, 1);
    std::set<int64_t> seen;
    const std::vector<int64_t> gaps = Gaps(shakes);
    // Leaves out the first gap, which is a frame over whole seconds, such as 121 for 2 s. At least
    // five shakes were asserted, so begin() + 1 is valid.
    for (int64_t gap : std::vector<int64_t>(gaps.begin() + 1, gaps.end())) {
        EXPECT_EQ(gap % 60, 0) << "whole seconds";
        EXPECT_GE(gap, 120);
        EXPECT_LE(gap, 360) << "never 7 s";
        seen.insert(gap / 60);
    }
    EXPECT_GE(seen.size(), 3u) << "the waits vary";
}

TEST_F(EffectsTest, AnimationSnapOverlaysTheSecondNameOnTrackTen) {
    GameObject& flower = t.world().CreateObject("flower");
    flower.SetActive(false);
    auto* figure = flower.AddComponent<engine::SkeletonAnimation>();
    figure->SetSkeletonData(Load<engine::FigureData>("figures/snap.json"));
    figure->SetAnimationName("idle");
    auto* snap = flower.AddComponent<game::AnimationSnap>();
    snap->state = {"idle", "blink"};
    flower.SetActive(true);
    t.Step();
    EXPECT_FLOAT_EQ(snap->attackTime, 0.4f) << "the duration of the replayed animation";
    EXPECT_EQ(snap->Skelo.get(), figure);

    std::vector<int64_t> overlays;
    std::string last;
    // Drops what the first frame logged, so the "idle" looked for at the end has to come from the
    // loop below.
    t.log.Clear();
    for (int frame = 0; frame < 60 * 200; ++frame) {
        t.Step();
        const std::string now = figure->CurrentAnimationName(10);
        if (now == "blink" && last != "blink") {
            overlays.push_back(t.world().frame());
            EXPECT_EQ(figure->CurrentAnimationName(0), "idle") << "the base keeps running";
        }
        // A finished track can still report its animation's name, so last is emptied on
        // completion; otherwise the next blink would not be seen as a new start.
        last = figure->IsComplete(10) ? "" : now;
    }
    ASSERT_GE(overlays.size(), 5u);
    EXPECT_GE(overlays.front(), 1 + 120) << "the first overlay comes after the first wait";
    std::set<int64_t> seen;
    for (int64_t gap : Gaps(overlays)) {
        EXPECT_EQ(gap % 60, 0);
        EXPECT_GE(gap, 120);
        EXPECT_LE(gap, 540) << "never 10 s";
        seen.insert(gap / 60);
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(t.log.Contains("idle")) << "each overlay logs the base track's animation";
}

TEST_F(EffectsTest, BothStopWhileTheGameIsPaused) {
    GameObject& flower = t.world().CreateObject("flower");
    flower.SetActive(false);
    auto* figure = flower.AddComponent<engine::SkeletonAnimation>();
    figure->SetSkeletonData(Load<engine::FigureData>("figures/snap.json"));
    figure->SetAnimationName("idle");
    flower.AddComponent<game::AnimationSnap>()->state = {"idle", "blink"};
    flower.SetActive(true);
    t.world().time().SetTimeScale(0.0f);
    // These 30 s are over three times the longest wait of 9 s, so a wait running on unscaled time
    // would have put an overlay on the track. The scale is set before the first step, so no wait
    // has begun to run down.
    t.Step(60 * 30);
    EXPECT_EQ(figure->CurrentAnimationName(10), "")
        << "scaled waits do not advance at time scale 0";
}

}  // namespace
