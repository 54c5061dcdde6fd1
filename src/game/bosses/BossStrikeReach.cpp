#include "game/bosses/BossStrikeReach.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Figure.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionShape.h"
#include "game/bosses/BoneFollower.h"
#include "game/monsters/Weapon.h"

namespace game {

namespace {

// The walkers end an attack this long before its animation does, the shortest hold of the
// kinds: a blow must land before it.
constexpr float kStrikeReachHoldChange = -0.1f;
constexpr int kStrikeReachTrack = 0;

// The object that carries the weapon's collider on a bone of the figure, or nullptr.
const engine::GameObject* StrikeReachWeapon(const engine::GameObject& root) {
    for (const Weapon* weapon : root.GetComponentsInChildren<Weapon>(true)) {
        const engine::GameObject& holder = weapon->gameObject();
        if (holder.GetComponent<BoneFollower>() != nullptr &&
            holder.GetComponent<engine::Collider2D>() != nullptr) {
            return &holder;
        }
    }
    return nullptr;
}

}  // namespace

StrikeSweep::StrikeSweep(const engine::GameObject& bossRoot, const std::string& animation,
                         float step) {
    const engine::GameObject* weapon = StrikeReachWeapon(bossRoot);
    const engine::Transform* figureObject =
        weapon != nullptr ? weapon->transform().parent() : nullptr;
    const auto* skeleton =
        figureObject != nullptr
            ? figureObject->gameObject().GetComponent<engine::SkeletonAnimation>()
            : nullptr;
    if (skeleton == nullptr || !skeleton->skeletonData() || !(step > 0.0f)) {
        return;
    }
    const auto* follower = weapon->GetComponent<BoneFollower>();
    const int bone = skeleton->skeletonData()->FindBone(follower->bone);
    engine::Figure figure(skeleton->skeletonData().shared());
    if (bone < 0 || !figure.SetAnimation(kStrikeReachTrack, animation, false)) {
        return;
    }
    figure.SetFlipX(skeleton->flipX());
    weapon_ = weapon->GetComponent<engine::Collider2D>()->shape();
    const engine::Vec3 origin = bossRoot.transform().position();
    const engine::Vec3 weaponScale = weapon->transform().lossyScale();
    const float hold = figure.FindAnimation(animation)->duration + kStrikeReachHoldChange;
    const int samples = static_cast<int>(std::floor(std::max(hold, 0.0f) / step));
    for (int k = 0; k <= samples; ++k) {
        if (k > 0) {
            figure.Advance(step);
        }
        // Where the follower puts the weapon: the bone's point, in the figure's own space.
        const engine::Affine2& placed = figure.Pose().bones[static_cast<size_t>(bone)].world;
        const engine::Vec2 local = placed.Apply(follower->offset);
        const engine::Vec3 at = figureObject->TransformPoint({local.x, local.y, 0.0f});
        poses_.push_back({{at.x - origin.x, at.y - origin.y},
                          figureObject->rotation() + placed.rotation(),
                          {weaponScale.x, weaponScale.y}});
    }
}

bool StrikeSweep::Strikes(const PlantBody& plant, float nearFace) const {
    // The plant stands on the ground line with its near (right) face at nearFace.
    const float face = engine::PlacedBounds(plant.shape, {{0.0f, 0.0f}, 0.0f, plant.scale}).max.x;
    const engine::CollisionPose body{{nearFace - face, 0.0f}, 0.0f, plant.scale};
    bool touching = false;
    for (size_t k = 0; k < poses_.size(); ++k) {
        const bool now = engine::PlacedShapesOverlap(weapon_, poses_[k], plant.shape, body);
        // A contact begins when the weapon comes in from outside, not while it rests there.
        if (k > 0 && now && !touching) {
            return true;
        }
        touching = now;
    }
    return false;
}

float AheadOf(const engine::GameObject& bossRoot, const engine::GameObject& point) {
    return point.transform().position().x - bossRoot.transform().position().x;
}

}  // namespace game
