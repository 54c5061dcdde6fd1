#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The components of a world by their exact class, so that a search of the whole scene for one
// final class meets only the components of that class. It knows membership only: where each one
// sits in the scene, and whether it is active, is read when a search asks, so a search finds
// exactly what a walk through the roots and their children finds, in the same order, however
// the scene was re-parented, re-ordered, shown or hidden in between.
class ComponentIndex {
  public:
    void Add(Component& component);
    void Remove(Component& component);
    // The components of exactly this class, in no particular order.
    const std::vector<Component*>& Of(const std::type_info& type);

    // Those of the class that a search from the roots finds: not being destroyed, active in the
    // hierarchy unless includeInactive, below one of the roots. In the search's order: the roots
    // in order, each object's own components before its children's, children in order.
    void InSearchOrder(const std::type_info& type, const std::vector<GameObject*>& roots,
                       bool includeInactive, std::vector<Component*>& out);
    // The first of them, or nullptr.
    Component* FirstInSearchOrder(const std::type_info& type, const std::vector<GameObject*>& roots,
                                  bool includeInactive);

  private:
    // A found component with its place in the scene: the positions of the root, each object on
    // the way down (marked by kChildStep) and last of the component among its object's.
    struct Placed {
        Component* component = nullptr;
        uint32_t begin = 0;
        uint32_t size = 0;
    };
    static constexpr uint32_t kChildStep = 0x80000000u;
    void Place(const std::type_info& type, const std::vector<GameObject*>& roots,
               bool includeInactive);
    bool Before(const Placed& a, const Placed& b) const;
    // The list of a class, made when the class is first met. Told by the address of its
    // type_info, which is one object a class in a program; another address of a class already
    // known (from another module) is found by name once and remembered.
    int BucketOf(const std::type_info& type);

    std::unordered_map<const std::type_info*, int> bucketOf_;
    std::vector<const std::type_info*> bucketType_;
    std::vector<std::vector<Component*>> buckets_;
    // Kept from search to search, so that a search allocates only when it meets a new peak.
    std::vector<uint32_t> places_;
    std::vector<uint32_t> path_;
    std::vector<Placed> placed_;
};

}  // namespace engine
