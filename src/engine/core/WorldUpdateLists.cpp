// The lists of the components the frame calls: Start, Update and LateUpdate.
#include <typeindex>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Whether the world calls a component's Update (LateUpdate): a registered class that does not
// override it is left out; a component without its own class's type is always called.
bool WorldSteps(const Component& component, bool (TypeInfo::*overrides)() const) {
    const TypeInfo* type = component.type();
    return type == nullptr || type->type() != std::type_index(typeid(component)) ||
           (type->*overrides)();
}

template <class List>
void WorldStepListAdd(List& list, Component& component, int Component::*index) {
    component.*index = static_cast<int>(list.items.size());
    list.items.push_back(&component);
}

template <class List>
void WorldStepListRemove(List& list, Component& component, int Component::*index) {
    if (component.*index >= 0) {
        list.items[component.*index] = nullptr;
        ++list.holes;
        component.*index = -1;
    }
}

template <class List>
void WorldStepListCompact(List& list, int Component::*index) {
    if (list.holes == 0) {
        return;
    }
    size_t out = 0;
    for (Component* c : list.items) {
        if (c != nullptr) {
            c->*index = static_cast<int>(out);
            list.items[out++] = c;
        }
    }
    list.items.resize(out);
    list.holes = 0;
}

}  // namespace

void World::AddToUpdateLists(Component& component) {
    if (WorldSteps(component, &TypeInfo::updates)) {
        WorldStepListAdd(updating_, component, &Component::updateIndex_);
    }
    if (WorldSteps(component, &TypeInfo::lateUpdates)) {
        WorldStepListAdd(lateUpdating_, component, &Component::lateUpdateIndex_);
    }
    if (!component.started_) {
        pendingStart_.emplace_back(&component);
    }
}

void World::RemoveFromUpdateLists(Component& component) {
    WorldStepListRemove(updating_, component, &Component::updateIndex_);
    WorldStepListRemove(lateUpdating_, component, &Component::lateUpdateIndex_);
}

void World::CompactUpdateLists() {
    WorldStepListCompact(updating_, &Component::updateIndex_);
    WorldStepListCompact(lateUpdating_, &Component::lateUpdateIndex_);
}

void World::RunStarts() {
    startingNow_.clear();
    startingNow_.swap(pendingStart_);
    for (const Ref<Component>& ref : startingNow_) {
        Component* c = ref.get();
        if (c != nullptr && c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    startingNow_.clear();
}

void World::RunUpdates() {
    // Those that come alive meanwhile wait for the next frame (and their Start).
    const size_t count = updating_.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_.items[i];
        if (c != nullptr && c->started_) {
            c->Update();
        }
    }
}

void World::RunLateUpdates() {
    const size_t count = lateUpdating_.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdating_.items[i];
        if (c != nullptr && c->started_) {
            c->LateUpdate();
        }
    }
}

}  // namespace engine
