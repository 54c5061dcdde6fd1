/*
 * Keeps a scene object's active state and its component list, and tells the world when either
 * changes. Questions about the hierarchy walk up the parent chain through the transforms. Both
 * ways of adding a component end in the AddComponent below, which sets owner and type before the
 * world hears of it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->transform_.parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return true;
}

bool GameObject::destroyingInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->transform_.parent_) {
        if (o->destroying_) {
            return true;
        }
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // The state in the hierarchy is read before and after the flag changes. Under an inactive
    // parent both readings are false, so the flag is stored but the world is not told.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    const bool nowActive = activeInHierarchy();
    if (world_ == nullptr || !inWorld_ || wasActive == nowActive) {
        return;
    }
    if (nowActive) {
        world_->OnActivated(*this);
    } else {
        world_->OnDeactivated(*this);
    }
}

ObjectStorage* GameObject::storage() const {
    return world_ != nullptr ? &world_->storage() : nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component, const std::type_info& type) {
    // Without a world there is no registry to ask, and the component's type stays null.
    const TypeInfo* info =
        world_ != nullptr ? world_->types().Find(std::type_index(type)) : nullptr;
    AddComponent(std::move(component), info);
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->type_ = type;
    contactHearers_ += TypeInfo::HearsContacts(type) ? 1 : 0;
    components_.push_back(std::move(component));
    if (world_ != nullptr && inWorld_) {
        world_->OnComponentAttached(*raw);
    }
    return raw;
}

}  // namespace engine
