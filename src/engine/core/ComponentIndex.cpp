/*
 * Keeps lists of components by exact class and answers searches over them in the order of a
 * depth-first walk of the scene. Add and Remove leave the lists in no particular order; a search
 * has Place work out where each candidate stands in the tree, then sorts the results or takes the
 * least. Place writes into members, so a search overwrites the results of the one before.
 */
#include "engine/core/detail/ComponentIndex.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Looks the type up by address first, then by equality, since one class may have several type_info
// objects. A new address is remembered, so the scan runs once for it. buckets_ and bucketType_
// grow together and share their index.
int ComponentIndex::BucketOf(const std::type_info& type) {
    if (auto it = bucketOf_.find(&type); it != bucketOf_.end()) {
        return it->second;
    }
    int bucket = -1;
    for (size_t i = 0; i < bucketType_.size(); ++i) {
        if (*bucketType_[i] == type) {
            bucket = static_cast<int>(i);
            break;
        }
    }
    if (bucket < 0) {
        bucket = static_cast<int>(buckets_.size());
        buckets_.emplace_back();
        bucketType_.push_back(&type);
    }
    bucketOf_.emplace(&type, bucket);
    return bucket;
}

void ComponentIndex::Add(Component& component) {
    if (component.indexSlot_ >= 0) {
        return;
    }
    // typeid of a reference gives the object's real class, so a search for a base class does not
    // find components of derived ones.
    const int index = BucketOf(typeid(component));
    std::vector<Component*>& bucket = buckets_[index];
    component.indexBucket_ = index;
    component.indexSlot_ = static_cast<int>(bucket.size());
    bucket.push_back(&component);
}

void ComponentIndex::Remove(Component& component) {
    if (component.indexSlot_ < 0) {
        return;
    }
    std::vector<Component*>& bucket = buckets_[component.indexBucket_];
    Component* last = bucket.back();
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B]. When the component is
    // itself the last, this writes it onto itself, which is why its slot is reset after the pop.
    bucket[component.indexSlot_] = last;
    last->indexSlot_ = component.indexSlot_;
    bucket.pop_back();
    component.indexSlot_ = -1;
    component.indexBucket_ = -1;
}

const std::vector<Component*>& ComponentIndex::Of(const std::type_info& type) {
    const int bucket = BucketOf(type);
    return buckets_[bucket];
}

// Gives each candidate a key read from the root down: root index, child steps, then its index
// among its object's components. Component 1 on child 1 of root 0 collects 1, kChildStep + 1, 0 on
// the way up and is stored as 0, kChildStep + 1, 1.
void ComponentIndex::Place(const std::type_info& type, const std::vector<GameObject*>& roots,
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
            // Tested at each level, so one inactive ancestor is enough to drop the component.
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
            // The added step sorts children after their parent's own components, whose indexes are
            // stored plain and must stay below kChildStep.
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

void ComponentIndex::InSearchOrder(const std::type_info& type,
                                   const std::vector<GameObject*>& roots, bool includeInactive,
                                   std::vector<Component*>& out) {
    out.clear();
    Place(type, roots, includeInactive);
    std::sort(placed_.begin(), placed_.end(),
              [this](const Placed& a, const Placed& b) { return Before(a, b); });
    for (const Placed& p : placed_) {
        out.push_back(p.component);
    }
}

Component* ComponentIndex::FirstInSearchOrder(const std::type_info& type,
                                              const std::vector<GameObject*>& roots,
                                              bool includeInactive) {
    Place(type, roots, includeInactive);
    // The first match needs one pass, not a sort.
    const auto first =
        std::min_element(placed_.begin(), placed_.end(),
                         [this](const Placed& a, const Placed& b) { return Before(a, b); });
    return first == placed_.end() ? nullptr : first->component;
}

}  // namespace engine
