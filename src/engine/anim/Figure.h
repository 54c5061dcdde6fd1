#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/FigureData.h"
#include "engine/anim/FigurePose.h"

namespace engine {

// A figure being played: its data, the animations on its tracks, the attachments chosen by code
// and the pose that results. Knows nothing of scene objects, so it is tested on its own.
class Figure {
  public:
    Figure() = default;
    explicit Figure(std::shared_ptr<const FigureData> data);

    const FigureData* data() const { return data_.get(); }

    // False (and nothing changes) for an unknown animation name or a negative track.
    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();
    const AnimationData* FindAnimation(std::string_view name) const;
    // What a track plays, or nullptr for an empty track.
    const TrackEntry* Current(int track) const { return state_.Current(track); }
    const std::vector<TrackEvent>& Advance(float dt);

    // Shows an attachment of the slot from now on, over what the animations key; an empty name
    // shows nothing. False for an unknown slot or an attachment the slot does not have.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // Gives the slot back to the animations and the setup pose.
    bool ResetAttachment(std::string_view slot);
    // The attachment the slot shows in the current pose; empty for none or an unknown slot.
    std::string GetAttachment(std::string_view slot) const;

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);

    // Evaluated on demand after anything changed.
    const FigurePose& Pose() const;

  private:
    std::shared_ptr<const FigureData> data_;
    AnimationState state_;
    AttachmentOverrides overrides_;
    bool flipX_ = false;
    mutable FigurePose pose_;
    mutable bool dirty_ = true;
};

}  // namespace engine
