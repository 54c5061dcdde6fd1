/*
 * Puts a skeletal figure on a scene object, building it lazily from the component's fields. Calls
 * that touch the figure go through EnsureFigure, so it exists whichever comes first: Awake, a
 * setter or a renderer asking for Pose. Awake starts the named animation, Update advances the
 * tracks, and Pose with FigureToWorld gives what to draw and where. A refused animation or
 * attachment is logged through Report.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"

namespace engine {

// Fields are bound by member pointer, so a write through them bypasses the setters and leaves
// built_ as it was.
void SkeletonAnimation::Reflect(TypeRegistry& types) {
    types.Component<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeletonData", &SkeletonAnimation::skeletonData_)
        .Field("animationName", &SkeletonAnimation::animationName_)
        .Field("loop", &SkeletonAnimation::loop_)
        .Field("timeScale", &SkeletonAnimation::timeScale_)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder_)
        .Field("flipX", &SkeletonAnimation::flipX_)
        .Method("SetAnimationName", &SkeletonAnimation::SetAnimationName)
        .Method("SetSortingOrder", &SkeletonAnimation::SetSortingOrder)
        .Method("ClearTrack", &SkeletonAnimation::ClearTrack);
}

Figure& SkeletonAnimation::EnsureFigure() const {
    if (!built_) {
        // skeletonData_ and flipX_ are handed over at build time, so later changes must be passed
        // on: SetFlipX forwards its value, SetSkeletonData forces a rebuild. loop_ and timeScale_
        // are read at the moment of use and need no such step.
        figure_ = Figure(skeletonData_.shared());
        figure_.SetFlipX(flipX_);
        built_ = true;
    }
    return figure_;
}

const Figure& SkeletonAnimation::figure() const {
    return EnsureFigure();
}

void SkeletonAnimation::Awake() {
    Figure& figure = EnsureFigure();
    // An animation that code already put on track 0 before the object awoke is kept.
    if (!animationName_.empty() && figure.Current(0) == nullptr) {
        SetAnimation(0, animationName_, loop_);
    }
}

void SkeletonAnimation::Update() {
    // A frame of 0.02 s at a timeScale_ of 0.5 advances the tracks by 0.01 s.
    const float dt = world().time().deltaTime() * timeScale_;
    EnsureFigure().Advance(dt);
}

void SkeletonAnimation::SetSkeletonData(AssetRef<FigureData> data) {
    skeletonData_ = std::move(data);
    // Clearing the flag makes EnsureFigure replace the old figure at once, with flipX_ applied
    // again. animationName_ is not started here.
    built_ = false;
    EnsureFigure();
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    const TrackEntry* current = EnsureFigure().Current(0);
    // Only a running animation with the same loop flag is left alone. A one-shot that has
    // completed starts again when its name is set, and so does a running one if loop_ has changed
    // since it began.
    if (current != nullptr && current->animation->name == name && !current->complete &&
        current->loop == loop_) {
        animationName_ = name;
        return;
    }
    // The field follows only on success, so after an unknown name animationName() still returns
    // its previous value.
    if (SetAnimation(0, name, loop_)) {
        animationName_ = name;
    }
}

void SkeletonAnimation::SetFlipX(bool flip) {
    flipX_ = flip;
    EnsureFigure().SetFlipX(flip);
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (EnsureFigure().SetAnimation(track, name, loop)) {
        return true;
    }
    Report("no animation \"" + name + "\" for track " + std::to_string(track));
    return false;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (EnsureFigure().AddAnimation(track, name, loop, delay)) {
        return true;
    }
    Report("no animation \"" + name + "\" for track " + std::to_string(track));
    return false;
}

void SkeletonAnimation::ClearTrack(int track) {
    EnsureFigure().ClearTrack(track);
}

void SkeletonAnimation::ClearTracks() {
    EnsureFigure().ClearTracks();
}

const AnimationData* SkeletonAnimation::FindAnimation(const std::string& name) const {
    return figure().FindAnimation(name);
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    const TrackEntry* entry = figure().Current(track);
    return entry != nullptr ? entry->animation->name : std::string();
}

bool SkeletonAnimation::IsComplete(int track) const {
    const TrackEntry* entry = figure().Current(track);
    // An empty track counts as not complete.
    return entry != nullptr && entry->complete;
}

bool SkeletonAnimation::SetAttachment(const std::string& slot, const std::string& attachment) {
    if (EnsureFigure().SetAttachment(slot, attachment)) {
        return true;
    }
    Report("no attachment \"" + attachment + "\" in slot \"" + slot + "\"");
    return false;
}

std::string SkeletonAnimation::GetAttachment(const std::string& slot) const {
    return figure().GetAttachment(slot);
}

const FigurePose& SkeletonAnimation::Pose() const {
    return figure().Pose();
}

Affine2 SkeletonAnimation::FigureToWorld() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // Figures are flat: only x and y of the position and scale are used.
    return Affine2::FromTRS(t.position().xy(), t.rotation(), {scale.x, scale.y});
}

void SkeletonAnimation::Report(const std::string& what) const {
    World* w = gameObject().world();
    // An object outside a world has no log to write to, so the message is dropped.
    if (w == nullptr) {
        return;
    }
    const std::string figurePath = skeletonData_ ? skeletonData_.path() : std::string("(none)");
    w->log().Write("figure " + figurePath + " on \"" + gameObject().name() + "\": " + what);
}

}  // namespace engine
