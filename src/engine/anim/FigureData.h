#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A bone of a figure in its setup pose, relative to its parent bone (or to the figure's origin).
struct BoneData {
    std::string name{};
    int parent = -1;  // index of a bone listed before this one; -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;  // for tools and debugging views only
};

// A picture that a slot can show, placed relative to the slot's bone.
struct AttachmentData {
    std::string name{};
    std::string picture{};  // content path of the picture
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float width = 1.0f;  // world units
    float height = 1.0f;
    Vec2 pivot{0.5f, 0.5f};  // the point of the picture placed at (x, y), as fractions from its
                             // bottom-left corner
};

// A place in the draw order, on a bone, that shows one of its attachments (or nothing).
struct SlotData {
    std::string name{};
    int bone = 0;
    std::string attachment{};  // shown in the setup pose; empty for nothing
    Color color{};
    std::vector<AttachmentData> attachments{};

    const AttachmentData* FindAttachment(std::string_view attachmentName) const;
};

enum class Curve { Linear, Stepped };

// A key of a timeline. Rotation keys use x alone.
struct ValueKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Curve curve = Curve::Linear;  // how the value goes from this key to the next
};

// What an animation does to one bone. Values are relative to the setup pose: rotation keys add
// degrees, translation keys add an offset, scale keys multiply. Empty timelines leave the
// property alone.
struct BoneTimeline {
    int bone = 0;
    std::vector<ValueKey> rotate{};
    std::vector<ValueKey> translate{};
    std::vector<ValueKey> scale{};
};

struct AttachmentKey {
    float time = 0.0f;
    std::string attachment{};  // empty: the slot shows nothing from this key on
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys{};
};

struct AnimationData {
    std::string name{};
    float duration = 0.0f;  // seconds
    std::vector<BoneTimeline> bones{};
    std::vector<SlotTimeline> slots{};
};

// A loaded figure file: bones (parents before children), slots in draw order, animations.
struct FigureData {
    std::string path{};
    std::vector<BoneData> bones{};
    std::vector<SlotData> slots{};
    std::vector<AnimationData> animations{};

    int FindBone(std::string_view name) const;  // -1 when unknown
    int FindSlot(std::string_view name) const;  // -1 when unknown
    const AnimationData* FindAnimation(std::string_view name) const;
    // Every picture any attachment shows, once each, for preloading and content checks.
    std::vector<std::string> PicturePaths() const;
};

// The value of a timeline at a time: the first key's before it, the last key's after it.
// Rotation timelines read x.
Vec2 SampleTimeline(const std::vector<ValueKey>& keys, float time);
// The attachment of the last key at or before the time; nullptr before the first key.
const std::string* SampleAttachment(const std::vector<AttachmentKey>& keys, float time);

}  // namespace engine
