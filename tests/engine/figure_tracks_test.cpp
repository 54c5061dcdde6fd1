/*
 * Exercises a figure's animation tracks: starting, looping, finishing, layering, clearing and
 * queueing animations, and which one ends up driving a bone or slot. A case sets animations on
 * numbered tracks, moves time with Advance(), then reads the returned events, the Current() entry
 * and the posed values. A higher track wins over a lower one for what it keys, and an attachment
 * set by code wins over the keys. Setting, clearing and resetting show in the next read without an
 * Advance().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Figure.h"

namespace {

using engine::AnimationData;
using engine::AttachmentData;
using engine::AttachmentKey;
using engine::BoneData;
using engine::BoneTimeline;
using engine::Figure;
using engine::FigureData;
using engine::SlotData;
using engine::SlotTimeline;
using engine::TrackEvent;

constexpr float kTrackEps = 1e-4f;

// Two bones, both keyed by "walk" (a 1 s loop); "wave" (0.5 s) keys the arm's rotation only;
// "blink" (0.2 s) keys the eye slot only.
std::shared_ptr<FigureData> TracksFigure() {
    auto f = std::make_shared<FigureData>();
    // The arm rests at 10° and rotation keys add to that, which is why expectations are written as
    // 10 plus the key's value.
    f->bones = {BoneData{.name = "body"}, BoneData{.name = "arm", .parent = 0, .rotation = 10.0f}};
    f->slots = {SlotData{.name = "eye",
                         .bone = 0,
                         .attachment = "open",
                         .attachments = {AttachmentData{.name = "open", .picture = "e/open.svg"},
                                         AttachmentData{.name = "shut", .picture = "e/shut.svg"}}}};
    AnimationData walk{.name = "walk", .duration = 1.0f};
    // body bobs up by 1 over the cycle, arm swings 0 → 40°.
    walk.bones.push_back(
        BoneTimeline{.bone = 0, .translate = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}}});
    walk.bones.push_back(BoneTimeline{.bone = 1, .rotate = {{0.0f, 0.0f}, {1.0f, 40.0f}}});
    AnimationData wave{.name = "wave", .duration = 0.5f};
    // Wave's 100 to 200 never meets walk's 0 to 40, so the arm's angle alone tells which animation
    // drives it.
    wave.bones.push_back(BoneTimeline{.bone = 1, .rotate = {{0.0f, 100.0f}, {0.5f, 200.0f}}});
    AnimationData blink{.name = "blink", .duration = 0.2f};
    // The single key holds from 0 on, so it is the 0.2 s duration, not the key, that ends blink.
    blink.slots.push_back(SlotTimeline{.slot = 0, .keys = {AttachmentKey{0.0f, "shut"}}});
    f->animations = {walk, wave, blink};
    return f;
}

float TracksArmRotation(const Figure& f) {
    return f.Pose().bones[1].rotation;
}
float TracksBodyY(const Figure& f) {
    return f.Pose().bones[0].y;
}

TEST(FigureTracks, DurationsByName) {
    Figure figure(TracksFigure());
    struct Case {
        const char* name;
        float duration;
    };
    for (const Case& c : {Case{"walk", 1.0f}, Case{"wave", 0.5f}, Case{"blink", 0.2f}}) {
        const AnimationData* a = figure.FindAnimation(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_FLOAT_EQ(a->duration, c.duration) << c.name;
    }
    EXPECT_EQ(figure.FindAnimation("run"), nullptr);
    EXPECT_EQ(Figure().FindAnimation("walk"), nullptr);
}

// A refused call leaves the running animation in place: neither an unknown name, a negative track
// nor a refused queueing may stop or replace walk.
TEST(FigureTracks, UnknownAnimationOrTrackChangesNothing) {
    Figure figure(TracksFigure());
    ASSERT_TRUE(figure.SetAnimation(0, "walk", true));
    EXPECT_FALSE(figure.SetAnimation(0, "run", true));
    EXPECT_FALSE(figure.SetAnimation(-1, "wave", true));
    EXPECT_FALSE(figure.AddAnimation(0, "run", true));
    ASSERT_NE(figure.Current(0), nullptr);
    EXPECT_EQ(figure.Current(0)->animation->name, "walk");
}

TEST(FigureTracks, LoopsWrapAndReportEachCycle) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "walk", true);
    EXPECT_TRUE(figure.Advance(0.75f).empty());
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 30.0f, kTrackEps);
    // 0.75 + 0.5 = 1.25 crosses the end of the 1 s loop once and leaves 0.25, where the arm's key
    // value is 10. The 2 s step further down crosses it twice, hence two events from a single
    // Advance.
    const auto events = figure.Advance(0.5f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (TrackEvent{0, "walk", TrackEvent::Kind::Looped}));
    EXPECT_NEAR(figure.Current(0)->PoseTime(), 0.25f, kTrackEps);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 10.0f, kTrackEps);
    EXPECT_FALSE(figure.Current(0)->complete);
    EXPECT_EQ(figure.Advance(2.0f).size(), 2u);
}

TEST(FigureTracks, OneShotOnTheBaseHoldsItsLastFrame) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "wave", false);
    EXPECT_TRUE(figure.Advance(0.3f).empty());
    EXPECT_FALSE(figure.Current(0)->complete);
    const auto events = figure.Advance(0.3f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (TrackEvent{0, "wave", TrackEvent::Kind::Completed}));
    // The first pass looks at the frame that completed, the next two at frames a second apart: the
    // entry stays on track 0, held at its last key, 200.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(figure.Current(0), nullptr);
        EXPECT_TRUE(figure.Current(0)->complete);
        EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 200.0f, kTrackEps);
        EXPECT_TRUE(figure.Advance(1.0f).empty()) << "completion is reported once";
    }
}

TEST(FigureTracks, OverlayOverridesWhatItKeysWhileTheBaseRunsUnderneath) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "walk", true);
    figure.Advance(0.25f);
    ASSERT_TRUE(figure.SetAnimation(10, "wave", false));
    // Overlay at 0: the arm follows wave, the body still follows walk.
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 100.0f, kTrackEps);
    EXPECT_NEAR(TracksBodyY(figure), 0.25f, kTrackEps);

    figure.Advance(0.25f);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 150.0f, kTrackEps);
    EXPECT_NEAR(TracksBodyY(figure), 0.5f, kTrackEps);

    // The overlay ends: its last frame is shown once, reported, and then the base shows again.
    const auto events = figure.Advance(0.25f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (TrackEvent{10, "wave", TrackEvent::Kind::Completed}));
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 200.0f, kTrackEps);
    EXPECT_NEAR(TracksBodyY(figure), 0.75f, kTrackEps);

    // The overlay is removed by the Advance after the completing one, which leaves a frame to draw
    // its end. Walk ran on meanwhile: 0.25 + 0.25 + 0.25 + 0.1 = 0.85, so its arm key is 0.85 × 40
    // = 34.
    figure.Advance(0.1f);
    EXPECT_EQ(figure.Current(10), nullptr);
    EXPECT_NEAR(figure.Current(0)->PoseTime(), 0.85f, kTrackEps);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 34.0f, kTrackEps);
    EXPECT_NEAR(TracksBodyY(figure), 0.85f, kTrackEps);
}

TEST(FigureTracks, OverlaySlotKeysFallBackWhenTheOverlayEnds) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "walk", true);
    EXPECT_EQ(figure.GetAttachment("eye"), "open");
    figure.SetAnimation(10, "blink", false);
    EXPECT_EQ(figure.GetAttachment("eye"), "shut");
    // Landing exactly on the 0.2 s end still shows the overlay; the further 0.01 s drops it.
    figure.Advance(0.2f);
    EXPECT_EQ(figure.GetAttachment("eye"), "shut");
    figure.Advance(0.01f);
    EXPECT_EQ(figure.GetAttachment("eye"), "open");
}

TEST(FigureTracks, AttachmentSetByCodeWinsOverAnimationKeys) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "blink", true);
    EXPECT_EQ(figure.GetAttachment("eye"), "shut");
    ASSERT_TRUE(figure.SetAttachment("eye", "open"));
    figure.Advance(0.1f);
    EXPECT_EQ(figure.GetAttachment("eye"), "open");
    ASSERT_TRUE(figure.SetAttachment("eye", ""));
    EXPECT_EQ(figure.GetAttachment("eye"), "");
    EXPECT_EQ(figure.Pose().slots[0].attachment, nullptr);
    // Resetting hands the slot back to the animation, so blink's "shut" returns and not the slot's
    // starting "open".
    ASSERT_TRUE(figure.ResetAttachment("eye"));
    EXPECT_EQ(figure.GetAttachment("eye"), "shut");
}

TEST(FigureTracks, ClearedTrackFallsThroughToTheTracksBelow) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "walk", true);
    figure.SetAnimation(3, "wave", true);
    // At 0.5 s the looping wave is back at 0 and gives 100, not its end value 200. Walk is
    // halfway, at 20, which shows once track 3 is cleared.
    figure.Advance(0.5f);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 100.0f, kTrackEps)
        << "wave wrapped to its start";
    figure.ClearTrack(3);
    EXPECT_EQ(figure.Current(3), nullptr);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 20.0f, kTrackEps);
    figure.ClearTracks();
    EXPECT_EQ(figure.Current(0), nullptr);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f, kTrackEps) << "setup pose";
}

TEST(FigureTracks, SettingATrackRestartsIt) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "wave", false);
    figure.Advance(1.0f);
    ASSERT_TRUE(figure.Current(0)->complete);
    // Setting the animation that is already there is not ignored: its time and complete flag start
    // over, and the pose follows at once.
    figure.SetAnimation(0, "wave", false);
    EXPECT_FALSE(figure.Current(0)->complete);
    EXPECT_NEAR(TracksArmRotation(figure), 10.0f + 100.0f, kTrackEps);
}

TEST(FigureTracks, QueuedAnimationFollowsTheCurrentOne) {
    Figure figure(TracksFigure());
    figure.SetAnimation(0, "wave", false);
    ASSERT_TRUE(figure.AddAnimation(0, "walk", true));
    // The step is split: 0.5 s finishes wave and the remaining 0.25 s goes to walk.
    const auto events = figure.Advance(0.75f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (TrackEvent{0, "wave", TrackEvent::Kind::Completed}));
    EXPECT_EQ(figure.Current(0)->animation->name, "walk");
    EXPECT_NEAR(figure.Current(0)->PoseTime(), 0.25f, kTrackEps) << "time past the end carries";

    // With a delay the switch comes after that long, even within a loop.
    figure.AddAnimation(0, "wave", false, 0.5f);
    // The delay counts from the start of the current animation, not from the AddAnimation call:
    // walk stood at 0.25, 0.3 more makes 0.55, and the 0.05 past the delay goes into wave.
    figure.Advance(0.3f);
    EXPECT_EQ(figure.Current(0)->animation->name, "wave");
    EXPECT_NEAR(figure.Current(0)->PoseTime(), 0.05f, kTrackEps);

    // On an ended track it starts at once.
    Figure other(TracksFigure());
    other.SetAnimation(0, "blink", false);
    other.Advance(1.0f);
    // The switch happens inside this call, with no Advance after it, and the 0.5 s delay does not
    // hold it back.
    other.AddAnimation(0, "walk", true, 0.5f);
    EXPECT_EQ(other.Current(0)->animation->name, "walk");
}

}  // namespace
