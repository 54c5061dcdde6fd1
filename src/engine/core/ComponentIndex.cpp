#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void ComponentIndex::Add(Component& component) {
    if (component.indexSlot_ >= 0) {
        return;
    }
    const std::type_index type(typeid(component));
    auto [it, added] = bucketOf_.try_emplace(type, static_cast<int>(buckets_.size()));
    if (added) {
        buckets_.emplace_back();
    }
    std::vector<Component*>& bucket = buckets_[it->second];
    component.indexBucket_ = it->second;
    component.indexSlot_ = static_cast<int>(bucket.size());
    bucket.push_back(&component);
}

void ComponentIndex::Remove(Component& component) {
    if (component.indexSlot_ < 0) {
        return;
    }
    std::vector<Component*>& bucket = buckets_[component.indexBucket_];
    Component* last = bucket.back();
    bucket[component.indexSlot_] = last;
    last->indexSlot_ = component.indexSlot_;
    bucket.pop_back();
    component.indexSlot_ = -1;
    component.indexBucket_ = -1;
}

const std::vector<Component*>& ComponentIndex::Of(std::type_index type) const {
    static const std::vector<Component*> kNone;
    auto it = bucketOf_.find(type);
    return it == bucketOf_.end() ? kNone : buckets_[it->second];
}

void ComponentIndex::Place(std::type_index type, const std::vector<GameObject*>& roots,
                           bool includeInactive) {
    places_.clear();
    placed_.clear();
    for (Component* component : Of(type)) {
        if (component->destroying()) {
            continue;
        }
        // From the component up to its root, then turned round.
        path_.clear();
        const GameObject* object = &component->gameObject();
        const auto& own = object->components();
        const auto at = std::find_if(own.begin(), own.end(),
                                     [component](const auto& c) { return c.get() == component; });
        path_.push_back(static_cast<uint32_t>(at - own.begin()));
        bool found = true;
        for (;;) {
            if (!includeInactive && !object->activeSelf()) {
                found = false;
                break;
            }
            const Transform* parent = object->transform().parent();
            const std::vector<GameObject*>& siblings =
                parent != nullptr ? parent->children() : roots;
            const auto place = std::find(siblings.begin(), siblings.end(), object);
            if (place == siblings.end()) {
                found = false;  // not below a root of the world
                break;
            }
            const auto index = static_cast<uint32_t>(place - siblings.begin());
            if (parent == nullptr) {
                path_.push_back(index);
                break;
            }
            path_.push_back(kChildStep + index);
            object = &parent->gameObject();
        }
        if (!found) {
            continue;
        }
        const auto begin = static_cast<uint32_t>(places_.size());
        places_.insert(places_.end(), path_.rbegin(), path_.rend());
        placed_.push_back({component, begin, static_cast<uint32_t>(path_.size())});
    }
}

bool ComponentIndex::Before(const Placed& a, const Placed& b) const {
    const uint32_t* pa = places_.data() + a.begin;
    const uint32_t* pb = places_.data() + b.begin;
    return std::lexicographical_compare(pa, pa + a.size, pb, pb + b.size);
}

void ComponentIndex::InSearchOrder(std::type_index type, const std::vector<GameObject*>& roots,
                                   bool includeInactive, std::vector<Component*>& out) {
    out.clear();
    Place(type, roots, includeInactive);
    std::sort(placed_.begin(), placed_.end(),
              [this](const Placed& a, const Placed& b) { return Before(a, b); });
    for (const Placed& p : placed_) {
        out.push_back(p.component);
    }
}

Component* ComponentIndex::FirstInSearchOrder(std::type_index type,
                                              const std::vector<GameObject*>& roots,
                                              bool includeInactive) {
    Place(type, roots, includeInactive);
    const auto first =
        std::min_element(placed_.begin(), placed_.end(),
                         [this](const Placed& a, const Placed& b) { return Before(a, b); });
    return first == placed_.end() ? nullptr : first->component;
}

}  // namespace engine
