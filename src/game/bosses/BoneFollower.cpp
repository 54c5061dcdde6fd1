/*
 * Copies a bone's place and rotation onto this object every frame. Start looks the bone up by name
 * once, and LateUpdate uses the stored index; if no bone was found, the object stays put.
 */
#include "game/bosses/BoneFollower.h"

#include "engine/anim/FigurePose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void BoneFollower::Start() {
    boneIndex_ = figure && figure->skeletonData() ? figure->skeletonData()->FindBone(bone) : -1;
    if (boneIndex_ < 0) {
        world().log().Write("BoneFollower of " + gameObject().name() + ": no bone \"" + bone +
                            "\"");
    }
    // Places the object at once instead of leaving it at its authored position until the first
    // LateUpdate.
    LateUpdate();
}

void BoneFollower::LateUpdate() {
    if (boneIndex_ < 0 || !figure) {
        return;
    }
    const engine::FigurePose& pose = figure->Pose();
    if (static_cast<size_t>(boneIndex_) >= pose.bones.size()) {
        return;
    }
    const engine::Affine2& placed = pose.bones[static_cast<size_t>(boneIndex_)].world;
    const engine::Vec2 at = placed.Apply(offset);
    engine::Transform& own = transform();
    // Only x and y follow the bone; the object keeps its own depth.
    own.SetLocalPosition({at.x, at.y, own.localPosition().z});
    own.SetLocalRotation(placed.rotation());
}

}  // namespace game
