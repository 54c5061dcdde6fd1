// Showing and hiding: Awake, OnEnable and OnDisable as objects and components come and go.
#include "engine/core/World.h"
#include "engine/core/detail/ComponentIndex.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

void World::MakeLive(Component& component) {
    // A component whose end has begun stays dead, whatever its OnDisable enables or shows.
    if (component.live_ || component.ending_) {
        return;
    }
    component.live_ = true;
    AddToUpdateLists(component);
    component.OnEnable();
}

void World::MakeDead(Component& component) {
    if (!component.live_) {
        return;
    }
    component.live_ = false;
    RemoveFromUpdateLists(component);
    component.OnDisable();
}

void World::OnActivated(GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // Index loops: Awake and OnEnable may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!object.activeInHierarchy() || !object.inWorld_) {
            return;
        }
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.destroying_ && object.activeInHierarchy()) {
            MakeLive(c);
        }
    }
    WalkChildren(object, /*activating=*/true);
}

void World::OnDeactivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Shown again by an OnDisable (its own or a move of it): that activation took over.
        if (object.activeInHierarchy() || !object.inWorld_) {
            return;
        }
        Component& c = *object.components_[i];
        MakeDead(c);
        if (object.activeInHierarchy()) {
            return;
        }
        // After OnDisable, so a routine it starts ends here too.
        routines_->StopOwnedBy(c);
    }
    WalkChildren(object, /*activating=*/false);
}

void World::WalkChildren(GameObject& object, bool activating) {
    // The children as they are now: a hook may move one out (or another in, which its move
    // activates or deactivates itself) without making the walk skip a sibling. One list for all
    // nesting levels, each working on its own end of it.
    const size_t base = walkScratch_.size();
    for (GameObject* child : object.transform_.children_) {
        walkScratch_.emplace_back(child);
    }
    const size_t end = walkScratch_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* child = walkScratch_[i].get();
        if (child == nullptr || child->transform_.parent_ != &object || !child->active_ ||
            !object.inWorld_ || object.activeInHierarchy() != activating) {
            continue;
        }
        if (activating) {
            OnActivated(*child);
        } else {
            OnDeactivated(*child);
        }
    }
    walkScratch_.resize(base);
}

void World::OnComponentAttached(Component& component) {
    componentIndex_->Add(component);
    GameObject& object = *component.owner_;
    if (!object.activeInHierarchy()) {
        return;
    }
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && object.activeInHierarchy()) {
        MakeLive(component);
    }
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (!component.owner_->activeInHierarchy() || component.destroying_) {
        return;
    }
    if (enabled) {
        MakeLive(component);
    } else {
        MakeDead(component);
    }
}

}  // namespace engine
