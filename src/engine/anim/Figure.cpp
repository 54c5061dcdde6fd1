/*
 * Plays one figure by combining track animations, attachment overrides and a horizontal flip into
 * a cached pose. Changes only mark the pose stale, and Pose evaluates it again when next asked, so
 * several changes in a row cost one evaluation. A figure without data finds no names and has an
 * empty pose.
 */
#include "engine/anim/Figure.h"

namespace engine {

// One override per slot, so an index from FindSlot also indexes overrides_.
Figure::Figure(std::shared_ptr<const FigureData> data) : data_(std::move(data)) {
    if (data_ != nullptr) {
        overrides_.resize(data_->slots.size());
    }
}

const AnimationData* Figure::FindAnimation(std::string_view name) const {
    return data_ != nullptr ? data_->FindAnimation(name) : nullptr;
}

bool Figure::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* animation = FindAnimation(name);
    if (animation == nullptr || track < 0) {
        return false;
    }
    state_.Set(track, *animation, loop);
    dirty_ = true;
    return true;
}

bool Figure::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* animation = FindAnimation(name);
    if (animation == nullptr || track < 0) {
        return false;
    }
    state_.Add(track, *animation, loop, delay);
    dirty_ = true;
    return true;
}

void Figure::ClearTrack(int track) {
    state_.Clear(track);
    dirty_ = true;
}

void Figure::ClearTracks() {
    state_.ClearAll();
    dirty_ = true;
}

const std::vector<TrackEvent>& Figure::Advance(float dt) {
    dirty_ = true;
    return state_.Advance(dt);
}

bool Figure::SetAttachment(std::string_view slot, std::string_view attachment) {
    const int index = data_ != nullptr ? data_->FindSlot(slot) : -1;
    if (index < 0) {
        return false;
    }
    // An empty name skips the lookup because it means "show nothing".
    if (!attachment.empty() && data_->slots[index].FindAttachment(attachment) == nullptr) {
        return false;
    }
    // An override holding an empty string hides the slot, while one without a value leaves the
    // slot to the animations.
    overrides_[index] = std::string(attachment);
    dirty_ = true;
    return true;
}

bool Figure::ResetAttachment(std::string_view slot) {
    const int index = data_ != nullptr ? data_->FindSlot(slot) : -1;
    if (index < 0) {
        return false;
    }
    overrides_[index].reset();
    dirty_ = true;
    return true;
}

std::string Figure::GetAttachment(std::string_view slot) const {
    const int index = data_ != nullptr ? data_->FindSlot(slot) : -1;
    if (index < 0) {
        return {};
    }
    // Reading through Pose brings a stale pose up to date first, so the answer includes changes
    // made just before.
    const AttachmentData* shown = Pose().slots[index].attachment;
    return shown != nullptr ? shown->name : std::string();
}

void Figure::SetFlipX(bool flip) {
    if (flip != flipX_) {
        flipX_ = flip;
        dirty_ = true;
    }
}

// Writes the mutable cache although it is const, so calls from several threads need a lock
// outside. The returned reference is to that cache, which later evaluations overwrite.
const FigurePose& Figure::Pose() const {
    if (dirty_) {
        if (data_ != nullptr) {
            EvaluatePose(*data_, state_, overrides_, flipX_, pose_);
        } else {
            pose_ = FigurePose{};
        }
        dirty_ = false;
    }
    return pose_;
}

}  // namespace engine
