#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: a transform, components, a name, a layer, a tag and an active flag. Objects
// live in a world; template originals live outside of one and are never updated.
class GameObject : public Object {
  public:
    GameObject(World* world, std::string name);
    ~GameObject() override;

    World* world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Showing and hiding: activation runs Awake (the first time) and OnEnable of the components
    // below; deactivation runs OnDisable and ends their routines.
    void SetActive(bool active);
    // Destroy was called on it (it goes at the end of the frame).
    bool destroying() const { return destroying_; }
    // It or one of its ancestors is being destroyed: it goes at the end of the frame.
    bool destroyingInHierarchy() const;
    // One of its components not being destroyed hears trigger contacts (see
    // TypeInfo::HearsContacts): the physics calls nothing on an object without one.
    bool hearsContacts() const { return contactHearers_ != 0; }

    template <class T>
    T* AddComponent() {
        auto component = Component::Make<T>(storage());
        T* raw = component.get();
        Attach(std::move(component), typeid(T));
        return raw;
    }
    // Adds a component made elsewhere (by the type registry).
    Component* AddComponent(std::shared_ptr<Component> component, const TypeInfo* type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = As<T>(c.get()); typed != nullptr && !c->destroying_) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents<T>(found);
        return found;
    }
    // Itself first, then its descendants depth-first. Inactive ones only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && world_ != nullptr) {
            return nullptr;
        }
        return FindInTree<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->transform_.parent_) {
            if (T* c = o->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    friend class Transform;

    // The component as a T, or nullptr. A final T is told by its exact class, much cheaper than a
    // dynamic_cast where most components are of other types (searches through whole trees).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            if (c->exactClass_ != nullptr) {
                return c->exactClass_ == &kComponentClassTag<std::remove_cv_t<T>>
                           ? static_cast<T*>(c)
                           : nullptr;
            }
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& c : components_) {
            if (auto* typed = As<T>(c.get()); typed != nullptr && !c->destroying_) {
                found.push_back(typed);
            }
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && world_ != nullptr) {
            return;
        }
        CollectInTree<T>(found, includeInactive);
    }
    // Below an object the search has entered, a child is active in the hierarchy exactly when it
    // is active itself: no walk up the ancestors at every object.
    bool SearchedAsChild(bool includeInactive) const {
        return includeInactive || active_ || world_ == nullptr;
    }
    template <class T>
    T* FindInTree(bool includeInactive) const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (GameObject* child : transform_.children()) {
            if (child->SearchedAsChild(includeInactive)) {
                if (T* found = child->FindInTree<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    void CollectInTree(std::vector<T*>& found, bool includeInactive) const {
        AppendComponents<T>(found);
        for (GameObject* child : transform_.children()) {
            if (child->SearchedAsChild(includeInactive)) {
                child->CollectInTree<T>(found, includeInactive);
            }
        }
    }
    void Attach(std::shared_ptr<Component> component, const std::type_info& type);
    // Its world's storage for new components; none for a template original.
    ObjectStorage* storage() const;

    World* world_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    bool ending_ = false;          // the end of its components has begun (World::DestroyNow)
    uint32_t contactHearers_ = 0;  // components that hear contacts, not being destroyed
    bool persistent_ = false;      // survives scene loads
    bool inWorld_ = false;         // registered with its world (false for template originals)
    int worldIndex_ = -1;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
