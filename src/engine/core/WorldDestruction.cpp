// The end of objects and components: Destroy, its delays, OnDisable and OnDestroy, freeing.
#include <algorithm>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/detail/ComponentIndex.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

namespace {

// Takes the storage of a list just worked through back into the queue it came from, unless the
// queue got storage of its own meanwhile: a queue that fills every few frames stays allocated.
template <class T>
void WorldGiveBack(std::vector<T>& done, std::vector<T>& queue) {
    done.clear();
    if (queue.empty() && queue.capacity() < done.capacity()) {
        queue.swap(done);
    }
}

}  // namespace

void World::Destroy(GameObject& object, double delay) {
    if (!object.inWorld_ || object.world_ != this) {
        return;
    }
    if (delay > 0.0) {
        delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time() + delay});
        return;
    }
    if (object.destroying_) {
        return;
    }
    object.destroying_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_ || component.owner_ == nullptr || !component.owner_->inWorld_) {
        return;
    }
    component.destroying_ = true;
    component.owner_->contactHearers_ -= TypeInfo::HearsContacts(component.type_) ? 1 : 0;
    componentDestroyQueue_.emplace_back(&component);
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.transform_.children_) {
        CollectSubtree(*child, out);
    }
}

void World::ProcessDelayedDestroys() {
    if (delayedDestroys_.empty()) {
        return;
    }
    const double now = time_.time() + kTimeEpsilon;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].at <= now) {
            if (GameObject* object = delayedDestroys_[i].object.get()) {
                Destroy(*object);
            }
        }
    }
    std::erase_if(delayedDestroys_,
                  [now](const DelayedDestroy& d) { return d.at <= now || !d.object; });
}

void World::ProcessDestroys() {
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            GameObject& owner = *c->owner_;
            Retire(*c);
            componentIndex_->Remove(*c);
            auto& list = owner.components_;
            std::erase_if(list, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
        }
        WorldGiveBack(components, componentDestroyQueue_);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.get(); object != nullptr && object->inWorld_) {
                DestroyNow(*object);
            }
        }
        WorldGiveBack(objects, destroyQueue_);
    }
}

void World::Retire(Component& component) {
    component.ending_ = true;
    MakeDead(component);
    if (component.awoken_ && !component.destroyedCalled_) {
        component.destroyedCalled_ = true;
        component.OnDestroy();
    }
    // Last, so routines started by OnDisable or OnDestroy end as well.
    routines_->StopOwnedBy(component);
}

bool World::RetireSubtree(GameObject& object, std::vector<GameObject*>& subtree) {
    subtree.clear();
    CollectSubtree(object, subtree);
    bool newcomers = false;
    // Marked first, so OnDisable sees the same state whether the object goes by Destroy, a scene
    // load or the end of the world.
    for (GameObject* o : subtree) {
        newcomers = newcomers || !o->destroying_;
        o->destroying_ = true;
        o->ending_ = true;
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            newcomers = newcomers || c.live_;
            c.ending_ = true;
            MakeDead(c);
            routines_->StopOwnedBy(c);
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            newcomers = newcomers || c.live_ || (c.awoken_ && !c.destroyedCalled_);
            Retire(c);
        }
    }
    return newcomers;
}

void World::DestroyNow(GameObject& object) {
    DestroyTree(object);
    if (destroyDepth_ > 0) {
        return;  // the outermost destroy takes the escaped ones, once no pass is walking a tree
    }
    // Objects whose end began below a destroyed one and that a hook moved out of it go as well:
    // their components have had OnDisable and OnDestroy.
    while (!escaped_.empty()) {
        const Ref<GameObject> ref = escaped_.back();
        escaped_.pop_back();
        if (GameObject* o = ref.get(); o != nullptr && o->inWorld_) {
            DestroyTree(*o);
        }
    }
}

void World::NoteEscaped(GameObject& object) {
    escaped_.emplace_back(&object);
}

void World::DestroyTree(GameObject& object) {
    // Lists of its own for each nesting level (an OnDestroy may load a scene), kept between
    // frames so that a destroy allocates nothing.
    if (destroyDepth_ == destroyScratch_.size()) {
        destroyScratch_.emplace_back();
    }
    DestroyScratch& scratch = destroyScratch_[destroyDepth_];
    ++destroyDepth_;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{destroyDepth_};
    std::vector<GameObject*>& subtree = scratch.subtree;
    // OnDisable and OnDestroy may make children or components below the object; those go through
    // their own ends too, until a pass finds nothing new.
    while (RetireSubtree(object, subtree)) {
    }
    // OnDestroy may have re-parented things; detach the root as it is now.
    if (GameObject* parent = object.transform_.parent_) {
        auto& siblings = parent->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.transform_.parent_ = nullptr;
        object.transform_.NoteMoved();
    } else {
        RemoveRoot(object);
    }
    subtree.clear();
    CollectSubtree(object, subtree);
    std::vector<std::shared_ptr<GameObject>>& released = scratch.released;
    released.clear();
    for (GameObject* o : subtree) {
        o->inWorld_ = false;
        for (const auto& component : o->components_) {
            componentIndex_->Remove(*component);
        }
        if (o->worldIndex_ >= 0 && o->worldIndex_ < static_cast<int>(objects_.size()) &&
            objects_[o->worldIndex_].get() == o) {
            released.push_back(std::move(objects_[o->worldIndex_]));
            ++objectHoles_;
        }
        o->worldIndex_ = -1;
    }
    // Children last: they point at their parents until then.
    std::reverse(released.begin(), released.end());
    released.clear();
    subtree.clear();
}

}  // namespace engine
