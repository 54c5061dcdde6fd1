/*
 * Keeps the placement of scene objects relative to their parents and works out world values on
 * demand by walking up the parent links; no world value is stored. The world setters convert to
 * local values and call the local setters, which count a move for the whole subtree when the bits
 * change. SetParent keeps parent_, the parent's children_ and the world's root list in step, then
 * tells the world if the object became active or inactive by it.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Bit for bit (memcpy rather than std::bit_cast, which the browser build's library lacks).
bool TransformSameBits(float a, float b) {
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits match, so
    // setting the same NaN again counts no move.
    uint32_t x = 0;
    uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

bool TransformSameBits(Vec3 a, Vec3 b) {
    return TransformSameBits(a.x, b.x) && TransformSameBits(a.y, b.y) &&
           TransformSameBits(a.z, b.z);
}

// Turns a point about the view axis.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0.0f) {
        return p;
    }
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

void Transform::NoteMoved() {
    ++moves_;
    for (GameObject* child : children_) {
        child->transform().NoteMoved();
    }
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!TransformSameBits(localPosition_, p)) {
        localPosition_ = p;
        NoteMoved();
    }
}

void Transform::SetLocalRotation(float degrees) {
    if (!TransformSameBits(localRotation_, degrees)) {
        localRotation_ = degrees;
        NoteMoved();
    }
}

void Transform::SetLocalScale(Vec3 s) {
    if (!TransformSameBits(localScale_, s)) {
        localScale_ = s;
        NoteMoved();
    }
}

Transform* Transform::parent() const {
    return parent_ != nullptr ? &parent_->transform() : nullptr;
}

// Scales, rotates, then shifts, and hands the result to the parent, whose local space it is now
// in. With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), about (0,
// 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 p = Rotate(scaled, localRotation_) + localPosition_;
    return parent_ != nullptr ? parent_->transform().TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, outermost ancestor first: (5, 2) from the example
// there goes back to (1, 0). An axis with scale 0 has no inverse and gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ != nullptr ? parent_->transform().InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    auto safeDiv = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->transform().TransformPoint(localPosition_)
                              : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ != nullptr ? parent_->transform().InverseTransformPoint(world)
                                        : world);
}

// A plain sum, not wrapped to a full turn: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    return parent_ != nullptr ? parent_->transform().rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ != nullptr ? degrees - parent_->transform().rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    Vec3 p = parent_->transform().lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// keepWorld holds position and rotation only; the local scale stays, so the world scale may change
// with the parent.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject* newParent = parent != nullptr ? &parent->gameObject() : nullptr;
    if (newParent == parent_ || newParent == &owner_) {
        return;
    }
    if (newParent != nullptr && parent->IsChildOf(owner_.transform())) {
        return;  // would make a cycle
    }
    if (newParent != nullptr &&
        (newParent->world_ != owner_.world_ || newParent->inWorld_ != owner_.inWorld_)) {
        // A template's original (or an object already gone) is outside the world: a child in
        // the world would point at it after it is freed, or it at an object of the world.
        if (World* w = owner_.world_ != nullptr ? owner_.world_ : newParent->world_) {
            w->log().Write("SetParent of \"" + owner_.name() + "\" onto \"" + newParent->name() +
                           "\" is refused: one of them is outside the world of the other");
        }
        return;
    }
    // Read while the old parent is still linked, as both are worked out through parent_.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const bool wasActive = owner_.activeInHierarchy();
    World* world = owner_.world();
    const bool tracked = world != nullptr && owner_.inWorld_;

    if (parent_ != nullptr) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &owner_));
    } else if (tracked) {
        world->RemoveRoot(owner_);
    }
    parent_ = newParent;
    // Counted even when keepWorld puts the object back where it was, so moves() may rise without a
    // visible change.
    NoteMoved();
    if (parent_ != nullptr) {
        parent_->transform().children_.push_back(&owner_);
    } else if (tracked) {
        world->AddRoot(owner_);
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // An object marked ending is reported when it no longer hangs under a parent that is ending
    // too.
    if (tracked && owner_.ending_ && (parent_ == nullptr || !parent_->ending_)) {
        world->NoteEscaped(owner_);
    }
    // Last, so that the world's hooks see the finished hierarchy and placement.
    if (tracked) {
        const bool nowActive = owner_.activeInHierarchy();
        if (wasActive && !nowActive) {
            world->OnDeactivated(owner_);
        } else if (!wasActive && nowActive) {
            world->OnActivated(owner_);
        }
    }
}

Transform& Transform::GetChild(int index) const {
    // at() throws std::out_of_range for a bad index, a negative one included, as it turns into a
    // huge unsigned value.
    return children_.at(index)->transform();
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->transform().children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) -
                            siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &owner_));
    // The index counts the list without this object: in A, B, C, moving A to 1 gives B, A, C, and
    // 99 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, &owner_);
}

// Each step takes the first child of that name not being destroyed and does not go back to try a
// second one. An empty path gives this object itself, and "a//b" finds the same as "a/b".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty() || name == ".") {
            continue;
        }
        const Transform* next = nullptr;
        for (GameObject* child : current->children_) {
            if (child->name() == name && !child->destroying()) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the object itself, so it counts as its own child.
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
