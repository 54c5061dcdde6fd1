#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about the view axis) and scale of a scene object relative to its
// parent, with the ordered list of its children.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the hierarchy (exact for unrotated parents).
    Vec3 lossyScale() const;

    // Maps a point from this object's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Re-parents, keeping the world position when keepWorld is set.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a path of names separated by '/', or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Counts the changes of its place in the world: each change of its own or an ancestor's
    // position, rotation, scale or parent adds to it (a value set again bit for bit does not).
    // Equal counts mean an unchanged world place, so what follows it need not be worked out again.
    uint32_t moves() const { return moves_; }
    // Adds a change to it and to every descendant.
    void NoteMoved();

  private:
    friend class GameObject;
    friend class World;
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    uint32_t moves_ = 0;
};

}  // namespace engine
