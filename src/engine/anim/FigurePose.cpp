/*
 * Computes what a figure looks like at one moment from its setup pose, playing tracks, attachment
 * overrides and flip. Local bone values and attachments are settled first, each layer replacing
 * what it covers in the one before. World transforms follow, and the picture corners come last
 * because they need both the final attachments and the finished bones.
 */
#include "engine/anim/FigurePose.h"

namespace engine {

namespace {

// Starts from the setup value each time instead of adding to the current one, so an entry applied
// later replaces an earlier one. With a setup rotation of 10, keys of 20 and then 5 give 15, not
// 35. Properties without keys keep what earlier entries set.
void PoseApplyBoneTimeline(const BoneData& setup, const BoneTimeline& timeline, float time,
                           BonePose& bone) {
    if (!timeline.rotate.empty()) {
        bone.rotation = setup.rotation + SampleTimeline(timeline.rotate, time).x;
    }
    if (!timeline.translate.empty()) {
        const Vec2 offset = SampleTimeline(timeline.translate, time);
        bone.x = setup.x + offset.x;
        bone.y = setup.y + offset.y;
    }
    if (!timeline.scale.empty()) {
        const Vec2 factor = SampleTimeline(timeline.scale, time);
        bone.scaleX = setup.scaleX * factor.x;
        bone.scaleY = setup.scaleY * factor.y;
    }
}

// The slot's attachment of that name; nothing for an empty name.
const AttachmentData* PoseShownAttachment(const SlotData& slot, const std::string& name) {
    return name.empty() ? nullptr : slot.FindAttachment(name);
}

// Places the pivot at the local origin and returns the corners clockwise from the top left, before
// any mirroring. A width of 4 with pivot x = 0.25 spans -1 to 3.
std::array<Vec2, 4> PoseAttachmentCorners(const Affine2& m, const AttachmentData& a) {
    const float left = -a.pivot.x * a.width;
    const float right = (1.0f - a.pivot.x) * a.width;
    const float bottom = -a.pivot.y * a.height;
    const float top = (1.0f - a.pivot.y) * a.height;
    return {m.Apply({left, top}), m.Apply({right, top}), m.Apply({right, bottom}),
            m.Apply({left, bottom})};
}

}  // namespace

// The result points into data, which must outlive it. Passing the same pose again reuses its
// lists, and their old contents are overwritten.
void EvaluatePose(const FigureData& data, const AnimationState& state,
                  const AttachmentOverrides& overrides, bool flipX, FigurePose& out) {
    out.bones.resize(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const BoneData& b = data.bones[i];
        out.bones[i] = BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, {}};
    }
    // What each slot shows is settled in the pose itself, so that posing allocates nothing.
    out.slots.resize(data.slots.size());
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        SlotPose& pose = out.slots[i];
        pose.slot = static_cast<int>(i);
        pose.data = &slot;
        pose.color = slot.color;
        pose.attachment = PoseShownAttachment(slot, slot.attachment);
    }

    state.ForEachApplied([&](int, const TrackEntry& entry) {
        const float time = entry.PoseTime();
        for (const BoneTimeline& timeline : entry.animation->bones) {
            PoseApplyBoneTimeline(data.bones[timeline.bone], timeline, time,
                                  out.bones[timeline.bone]);
        }
        for (const SlotTimeline& timeline : entry.animation->slots) {
            // Before its first key a timeline leaves the attachment from the setup pose or an
            // earlier entry in place.
            if (const std::string* name = SampleAttachment(timeline.keys, time)) {
                out.slots[timeline.slot].attachment =
                    PoseShownAttachment(data.slots[timeline.slot], *name);
            }
        }
    });
    // Runs after the tracks so that overrides win. The list may be shorter than the slots; the
    // rest then have no override.
    for (size_t i = 0; i < data.slots.size() && i < overrides.size(); ++i) {
        if (overrides[i]) {
            out.slots[i].attachment = PoseShownAttachment(data.slots[i], *overrides[i]);
        }
    }

    // Negates x about the figure's origin, so (3, 2) becomes (-3, 2). It is applied to root bones
    // alone, as the others inherit it from their parents.
    const Affine2 root = flipX ? Affine2{-1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f} : Affine2{};
    for (size_t i = 0; i < data.bones.size(); ++i) {
        BonePose& bone = out.bones[i];
        const int parent = data.bones[i].parent;
        // Parents come before children in the list, so the parent's world transform is already up
        // to date.
        const Affine2& parentWorld = parent >= 0 ? out.bones[parent].world : root;
        bone.world = parentWorld *
                     Affine2::FromTRS({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
    }

    for (size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        SlotPose& pose = out.slots[i];
        // An empty slot still follows its bone, and its corners are cleared so that none remain
        // from an earlier pose.
        if (pose.attachment == nullptr) {
            pose.transform = out.bones[slot.bone].world;
            pose.corners = {};
            continue;
        }
        const AttachmentData& a = *pose.attachment;
        // The scale is 1 because the picture's size enters through the corners; bone scale still
        // applies.
        pose.transform =
            out.bones[slot.bone].world * Affine2::FromTRS({a.x, a.y}, a.rotation, {1.0f, 1.0f});
        pose.corners = PoseAttachmentCorners(pose.transform, a);
    }
}

}  // namespace engine
