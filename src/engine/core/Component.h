#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ObjectAllocator.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class TypeInfo;
class Collider2D;

// A distinct address for each component class, so that a component's exact class is told by
// comparing two pointers (GameObject::GetComponent of a final class).
template <class T>
inline constexpr char kComponentClassTag = 0;

// Base of every behaviour attached to a scene object. The world calls the lifecycle hooks:
// Awake when the object is first active, OnEnable on each activation, Start once before the
// first Update, Update every frame, OnDisable and OnDestroy.
class Component : public Object {
  public:
    ~Component() override;

    // A new component of class T, knowing its exact class; in the storage when one is given.
    template <class T>
    static std::shared_ptr<T> Make(ObjectStorage* storage = nullptr) {
        auto component = MakeInStorage<T>(storage);
        component->exactClass_ = &kComponentClassTag<T>;
        return component;
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called on this component (it goes at the end of the frame). Destroy on its
    // object does not set it: gameObject().destroyingInHierarchy() tells that.
    bool destroying() const { return destroying_; }

    // Timed routines owned by this component. The body runs at once up to its first wait. A
    // routine ends when this component's object is destroyed or deactivated, or through Stop;
    // disabling the component alone does not end it. On an inactive object nothing starts (a
    // log line says so) and the handle reads as not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger contacts, delivered to the components of both objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Pointer over a collider of this object: every frame while over, pressed, released on it.
    virtual void OnMouseOver() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUpAsButton() {}

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class ComponentIndex;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet OnDisable
    bool destroying_ = false;
    bool ending_ = false;  // its end (OnDisable, OnDestroy) has begun: it never comes alive again
    bool destroyedCalled_ = false;
    int updateIndex_ = -1;              // position in the world's list of Updates
    int lateUpdateIndex_ = -1;          // position in its list of LateUpdates
    int routineCount_ = 0;              // routines this component owns that have not ended
    const char* exactClass_ = nullptr;  // its class's tag when made by Make
    int indexBucket_ = -1;              // its class's list in the world's ComponentIndex
    int indexSlot_ = -1;                // its place in that list
};

}  // namespace engine
