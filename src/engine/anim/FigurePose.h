#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/FigureData.h"

namespace engine {

// A bone after the animations have been applied.
struct BonePose {
    // Relative to the parent bone.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Bone space → figure space (the local space of the figure's scene object), mirror included.
    Affine2 world;
};

// What one slot draws. Slots are listed in draw order, first drawn first (behind).
struct SlotPose {
    int slot = 0;
    const SlotData* data = nullptr;
    const AttachmentData* attachment = nullptr;  // nothing is drawn when null
    // Attachment space (world units, origin at the attachment's pivot) → figure space.
    Affine2 transform;
    // The picture's corners in figure space, in the order of its texture corners: top-left,
    // top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> corners{};
    Color color;

    std::string_view picture() const {
        return attachment != nullptr ? std::string_view(attachment->picture) : std::string_view();
    }
};

struct FigurePose {
    std::vector<BonePose> bones;  // in the figure's bone order
    std::vector<SlotPose> slots;  // in draw order
};

// Attachments chosen by code, one per slot: when set, it wins over the animations and the setup
// pose (an empty name shows nothing).
using AttachmentOverrides = std::vector<std::optional<std::string>>;

// Poses the figure: setup pose, then every track from the lowest up, each overriding the bone
// properties and slot attachments it keys; then the attachments set by code.
void EvaluatePose(const FigureData& data, const AnimationState& state,
                  const AttachmentOverrides& overrides, bool flipX, FigurePose& out);

}  // namespace engine
