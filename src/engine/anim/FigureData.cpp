/*
 * Finds parts of a figure by name and samples animation keys at a given time. The lookups scan in
 * list order and return the first match, as an index or as a pointer that lasts while the list is
 * unchanged. The samplers use binary search, so keys must be sorted by time.
 */
#include "engine/anim/FigureData.h"

#include <algorithm>

namespace engine {

const AttachmentData* SlotData::FindAttachment(std::string_view attachmentName) const {
    for (const AttachmentData& a : attachments) {
        if (a.name == attachmentName) {
            return &a;
        }
    }
    return nullptr;
}

int FigureData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FigureData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimationData* FigureData::FindAnimation(std::string_view name) const {
    for (const AnimationData& a : animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

std::vector<std::string> FigureData::PicturePaths() const {
    std::vector<std::string> paths;
    for (const SlotData& slot : slots) {
        for (const AttachmentData& a : slot.attachments) {
            // The linear search keeps the paths in the order first met.
            if (std::find(paths.begin(), paths.end(), a.picture) == paths.end()) {
                paths.push_back(a.picture);
            }
        }
    }
    return paths;
}

Vec2 SampleTimeline(const std::vector<ValueKey>& keys, float time) {
    if (keys.empty()) {
        return {};
    }
    // Returning here also guarantees that a key precedes next below, so next - 1 is valid.
    if (time <= keys.front().time) {
        return {keys.front().x, keys.front().y};
    }
    // The first key after the time; the segment starts one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ValueKey& k) { return t < k.time; });
    if (next == keys.end()) {
        return {keys.back().x, keys.back().y};
    }
    const ValueKey& from = *(next - 1);
    if (from.curve == Curve::Stepped) {
        return {from.x, from.y};
    }
    const float span = next->time - from.time;
    const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    // Keys at 1 s with x = 10 and 3 s with x = 30 give t = 0.25 and x = 15 at 1.5 s.
    return {Lerp(from.x, next->x, t), Lerp(from.y, next->y, t)};
}

const std::string* SampleAttachment(const std::vector<AttachmentKey>& keys, float time) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AttachmentKey& k) { return t < k.time; });
    // An empty list ends up here too, as begin and end are then equal.
    if (next == keys.begin()) {
        return nullptr;
    }
    // The string may be empty, which hides the slot, unlike nullptr, which means that no key
    // applies yet.
    return &(next - 1)->attachment;
}

}  // namespace engine
