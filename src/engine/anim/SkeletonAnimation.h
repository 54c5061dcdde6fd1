#pragma once

#include <string>

#include "engine/anim/Affine2.h"
#include "engine/anim/Figure.h"
#include "engine/core/Component.h"
#include "engine/data/Assets.h"

namespace engine {

class TypeRegistry;

// The skeletal figure on a scene object. It starts `animationName` on track 0 when it awakes
// and advances its tracks in its own Update by the world's scaled frame time times `timeScale`,
// so a time scale of 0 freezes it and a figure on an inactive object or a disabled component
// holds still. Renderers draw Pose() placed by FigureToWorld(), in `sortingOrder`.
class SkeletonAnimation final : public Component {
  public:
    static void Reflect(TypeRegistry& types);

    void Awake() override;
    void Update() override;

    const AssetRef<FigureData>& skeletonData() const { return skeletonData_; }
    // Replaces the figure; tracks and attachments set by code start over.
    void SetSkeletonData(AssetRef<FigureData> data);

    const std::string& animationName() const { return animationName_; }
    // Plays the animation on track 0 with the `loop` flag, replacing whatever the figure plays;
    // the name of the animation that already plays there does not restart it.
    void SetAnimationName(const std::string& name);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);

    // An unknown name writes a line to the log, changes nothing and returns false.
    bool SetAnimation(int track, const std::string& name, bool loop);
    bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();
    // nullptr when the figure has no such animation.
    const AnimationData* FindAnimation(const std::string& name) const;
    // Empty for an empty track. Track 0 keeps the name of a one-shot that ended (it holds).
    std::string CurrentAnimationName(int track) const;
    // The one-shot on the track has reached its end.
    bool IsComplete(int track) const;

    // An empty attachment name clears the slot. Unknown names write a line to the log.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    std::string GetAttachment(const std::string& slot) const;

    const FigurePose& Pose() const;
    // Figure space → world space: the object's position, rotation and scale.
    Affine2 FigureToWorld() const;
    const Figure& figure() const;

  private:
    // The figure is made from the fields when first needed: fields are loaded and copied
    // directly, and a template original that never awakes still shows its setup pose.
    Figure& EnsureFigure() const;
    void Report(const std::string& what) const;

    AssetRef<FigureData> skeletonData_;
    std::string animationName_;
    bool loop_ = true;
    float timeScale_ = 1.0f;
    int sortingOrder_ = 0;
    bool flipX_ = false;

    mutable Figure figure_;
    mutable bool built_ = false;
};

}  // namespace engine
