/*
 * Checks how a figure's bones, slots and timelines turn into a pose: world transforms, picture
 * corners, mirroring and attachment choice. The figure cases start from the same three-bone chain,
 * change it through an animation, a flip or an attachment call, and compare Pose() with positions
 * worked out by hand. The timeline cases need no figure and call the sampling functions on short
 * key lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Figure.h"
#include "engine/anim/FigurePose.h"

namespace {

using engine::AnimationData;
using engine::AttachmentData;
using engine::BoneData;
using engine::BoneTimeline;
using engine::Curve;
using engine::Figure;
using engine::FigureData;
using engine::SlotData;
using engine::ValueKey;
using engine::Vec2;

constexpr float kPoseEps = 1e-4f;

// A failure is reported at the lines of this helper and not at the caller, so the label is what
// tells which point was wrong.
void ExpectPoseNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kPoseEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kPoseEps) << what;
}

// root (scaled 2) → upper (at x 1, turned 90°) → lower (at x 2, stretched 2 along its x).
std::shared_ptr<FigureData> PoseChainFigure() {
    auto f = std::make_shared<FigureData>();
    // Parents, slots and timelines refer to bones by index in this list, so inserting or
    // reordering a bone shifts what the rest of the fixture points at.
    f->bones = {
        BoneData{.name = "root", .parent = -1, .x = 0.5f, .scaleX = 2.0f, .scaleY = 2.0f},
        BoneData{.name = "upper", .parent = 0, .x = 1.0f, .rotation = 90.0f},
        BoneData{.name = "lower", .parent = 1, .x = 2.0f, .scaleX = 2.0f},
    };
    AttachmentData card{.name = "card",
                        .picture = "pictures/card.svg",
                        .width = 2.0f,
                        .height = 1.0f,
                        .pivot = {0.5f, 0.0f}};
    AttachmentData other{.name = "other", .picture = "pictures/other.svg"};
    // The attachment cases rely on two differences between the slots: "front" starts empty, and
    // "back" does not offer "other".
    f->slots = {
        SlotData{.name = "back", .bone = 0, .attachment = "card", .attachments = {card}},
        SlotData{.name = "front", .bone = 2, .attachment = "", .attachments = {card, other}},
    };
    AnimationData bend{.name = "bend", .duration = 1.0f};
    // Rotation keys add to the bone's own rotation: at 1 s the key -90 on upper's 90 gives 0.
    bend.bones.push_back(BoneTimeline{.bone = 1, .rotate = {{0.0f, 0.0f}, {1.0f, -90.0f}}});
    f->animations = {bend};
    return f;
}

TEST(FigurePose, BoneWorldTransformsComposeDownTheParentChain) {
    Figure figure(PoseChainFigure());
    const auto& bones = figure.Pose().bones;
    ASSERT_EQ(bones.size(), 3u);
    // root: origin (0.5, 0), axes doubled.
    ExpectPoseNear(bones[0].world.translation(), {0.5f, 0.0f}, "root origin");
    ExpectPoseNear(bones[0].world.scale(), {2.0f, 2.0f}, "root scale");
    // upper: 1 unit along the root's x, i.e. 2 world units; its x axis points up.
    ExpectPoseNear(bones[1].world.translation(), {2.5f, 0.0f}, "upper origin");
    EXPECT_NEAR(bones[1].world.rotation(), 90.0f, kPoseEps);
    // lower: 2 units along upper's x (up), doubled by root: 4 world units up from upper.
    ExpectPoseNear(bones[2].world.translation(), {2.5f, 4.0f}, "lower origin");
    ExpectPoseNear(bones[2].world.scale(), {4.0f, 2.0f}, "lower scale");
    // A point at the tip of lower: one unit along its own x axis.
    ExpectPoseNear(bones[2].world.Apply({1.0f, 0.0f}), {2.5f, 8.0f}, "lower tip");
}

// Lower itself is not keyed, yet its origin goes from (2.5, 4) to (2.5 + 2 × 2, 0) = (6.5, 0),
// because upper turned under it. The one-shot has just reached its end, so its last key applies.
TEST(FigurePose, AnimatedParentMovesItsChildren) {
    Figure figure(PoseChainFigure());
    ASSERT_TRUE(figure.SetAnimation(0, "bend", false));
    figure.Advance(1.0f);
    const auto& bones = figure.Pose().bones;
    // upper turned back to 0°: lower now lies along the world x axis.
    EXPECT_NEAR(bones[1].rotation, 0.0f, kPoseEps);
    ExpectPoseNear(bones[2].world.translation(), {6.5f, 0.0f}, "lower origin");
    EXPECT_NEAR(bones[2].world.rotation(), 0.0f, kPoseEps);
}

// Corners run clockwise from the top left. The left edge is 0.5 + (0 - 0.5) × 2 × 2 = -1.5, the
// right edge 0.5 + 0.5 × 2 × 2 = 2.5, the top 1 × 2 = 2.
TEST(FigurePose, SlotCornersFollowPivotSizeAndBone) {
    Figure figure(PoseChainFigure());
    const auto& slot = figure.Pose().slots[0];
    ASSERT_NE(slot.attachment, nullptr);
    EXPECT_EQ(slot.picture(), "pictures/card.svg");
    // 2 × 1 card, pivot at its bottom middle, on root (origin 0.5, 0, scale 2).
    ExpectPoseNear(slot.corners[0], {-1.5f, 2.0f}, "top-left");
    ExpectPoseNear(slot.corners[1], {2.5f, 2.0f}, "top-right");
    ExpectPoseNear(slot.corners[2], {2.5f, 0.0f}, "bottom-right");
    ExpectPoseNear(slot.corners[3], {-1.5f, 0.0f}, "bottom-left");
}

// The mirror stands at the figure's x = 0, not at the root bone: lower goes from 2.5 to -2.5,
// where mirroring about root's 0.5 would give -1.5. Corners keep their indexes, so "top-left" ends
// up on the right. In the decomposed scale the mirror shows as a negative y, although x was
// flipped.
TEST(FigurePose, FlipMirrorsAboutTheFigureOrigin) {
    Figure figure(PoseChainFigure());
    figure.SetFlipX(true);
    const auto& pose = figure.Pose();
    ExpectPoseNear(pose.bones[2].world.translation(), {-2.5f, 4.0f}, "lower origin");
    ExpectPoseNear(pose.slots[0].corners[0], {1.5f, 2.0f}, "top-left");
    ExpectPoseNear(pose.slots[0].corners[1], {-2.5f, 2.0f}, "top-right");
    EXPECT_LT(pose.bones[0].world.scale().y, 0.0f);
}

// An empty slot stays in the pose with a null attachment, so slot indexes keep matching the
// figure's data.
TEST(FigurePose, SlotsKeepDrawOrderAndEmptySlotsDrawNothing) {
    Figure figure(PoseChainFigure());
    const auto& slots = figure.Pose().slots;
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].data->name, "back");
    EXPECT_EQ(slots[1].data->name, "front");
    EXPECT_EQ(slots[1].attachment, nullptr);
    EXPECT_TRUE(slots[1].picture().empty());
}

TEST(FigurePose, AttachmentsSetAndClearedByCode) {
    Figure figure(PoseChainFigure());
    struct Step {
        const char* slot;
        const char* attachment;
        bool accepted;
        const char* frontShows;
        const char* backShows;
    };
    // The steps run on one figure and build on each other, so a row's last two columns give the
    // state after it and the rows above it. A refused call must leave both slots as they were.
    const Step steps[] = {
        {"front", "other", true, "other", "card"},
        {"front", "card", true, "card", "card"},
        {"back", "", true, "card", ""},
        {"front", "missing", false, "card", ""},
        {"nowhere", "card", false, "card", ""},
        {"back", "other", false, "card", ""},  // "other" belongs to front only
        {"front", "", true, "", ""},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(figure.SetAttachment(s.slot, s.attachment), s.accepted)
            << s.slot << " ← " << s.attachment;
        EXPECT_EQ(figure.GetAttachment("front"), s.frontShows) << s.slot << " ← " << s.attachment;
        EXPECT_EQ(figure.GetAttachment("back"), s.backShows) << s.slot << " ← " << s.attachment;
    }
    EXPECT_EQ(figure.Pose().slots[0].attachment, nullptr);
    // Setting "" is a choice that shows nothing; resetting drops that choice, and the slot's own
    // "card" returns.
    EXPECT_TRUE(figure.ResetAttachment("back"));
    EXPECT_EQ(figure.GetAttachment("back"), "card");
}

TEST(FigureTimeline, LinearAndSteppedKeys) {
    // A key holds its time, two values and an optional curve, and the curve governs the stretch
    // after its key: from 1 to 2 the value holds, while 0.5 lies halfway along the first stretch
    // and gives (5, 150).
    const std::vector<ValueKey> keys = {
        {0.0f, 0.0f, 100.0f},
        {1.0f, 10.0f, 200.0f, Curve::Stepped},
        {2.0f, 30.0f, 0.0f},
    };
    struct Case {
        float time;
        Vec2 expected;
    };
    const Case cases[] = {
        {-1.0f, {0.0f, 100.0f}},  // before the first key: the first key's value
        {0.0f, {0.0f, 100.0f}},   {0.5f, {5.0f, 150.0f}}, {1.0f, {10.0f, 200.0f}},
        {1.5f, {10.0f, 200.0f}},  // stepped: held until the next key
        {1.99f, {10.0f, 200.0f}}, {2.0f, {30.0f, 0.0f}},  {5.0f, {30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        ExpectPoseNear(engine::SampleTimeline(keys, c.time), c.expected,
                       "time " + std::to_string(c.time));
    }
}

TEST(FigureTimeline, AttachmentKeysHoldUntilTheNext) {
    const std::vector<engine::AttachmentKey> keys = {{0.2f, "open"}, {0.5f, ""}, {0.8f, "shut"}};
    struct Case {
        float time;
        const char* expected;  // nullptr: before the first key
    };
    const Case cases[] = {{0.0f, nullptr}, {0.2f, "open"}, {0.49f, "open"},
                          {0.5f, ""},      {0.7f, ""},     {0.9f, "shut"}};
    for (const Case& c : cases) {
        // Null means that no key has been reached yet, while a pointer to an empty string means
        // that a key says to show nothing. The two must stay apart.
        const std::string* shown = engine::SampleAttachment(keys, c.time);
        if (c.expected == nullptr) {
            EXPECT_EQ(shown, nullptr) << c.time;
        } else {
            ASSERT_NE(shown, nullptr) << c.time;
            EXPECT_EQ(*shown, c.expected) << c.time;
        }
    }
}

}  // namespace
