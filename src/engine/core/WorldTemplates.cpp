// Copies of object trees (Instantiate) and trees built by loaders entering the world.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/detail/CloneMap.h"
#include "engine/core/detail/ObjectStorage.h"

namespace engine {

namespace {

// Objects and components in a tree, to size the lists of a copy once.
void WorldCountTree(const GameObject& object, size_t& objects, size_t& components) {
    ++objects;
    components += object.components().size();
    for (const GameObject* child : object.transform().children()) {
        WorldCountTree(*child, objects, components);
    }
}

}  // namespace

// The list is taken by value, so AdoptBuilt empties this call's own list and leaves the caller's
// alone.
GameObject& World::AdoptTree(std::vector<std::shared_ptr<GameObject>> objects, Transform* parent,
                             const Vec3* position, const float* rotation) {
    return AdoptBuilt(objects, parent, position, rotation);
}

// Enters an already built tree into the world: register, link, place, activate, in that order. The
// list must hold at least one object, with the root of the tree first, since front() is taken
// without a check.
GameObject& World::AdoptBuilt(std::vector<std::shared_ptr<GameObject>>& objects, Transform* parent,
                              const Vec3* position, const float* rotation) {
    GameObject& root = *objects.front();
    // Comes before the list is emptied: clear() drops the list's shares of the objects, and root
    // is still used after it.
    for (const auto& object : objects) {
        Register(object);
    }
    // Emptied before any Awake, which may copy another template through the same list.
    objects.clear();
    // A null parent, or one whose object is not in a world, makes the tree a root of the scene.
    // Otherwise both directions of the link are set here by hand, parent_ and children_, and they
    // must stay in step.
    if (parent != nullptr && parent->gameObject().inWorld_) {
        root.transform_.parent_ = &parent->gameObject();
        parent->children_.push_back(&root);
        root.transform_.NoteMoved();
    } else {
        root.transform_.parent_ = nullptr;
        AddRoot(root);
    }
    // Placed after the parent is known and before OnActivated, so that code run by the activation
    // finds the tree where it belongs. A null pointer keeps the original's local value.
    if (position != nullptr) {
        root.transform_.SetPosition(*position);
    }
    if (rotation != nullptr) {
        root.transform_.SetRotation(*rotation);
    }
    if (root.activeInHierarchy()) {
        OnActivated(root);
    }
    return root;
}

// Copies one object, then its children by recursion. Each object goes into built before its
// children, which puts the root first, as AdoptBuilt needs. The built list owns the copies; parent
// and child links are plain pointers.
void World::CloneTree(const GameObject& original, World* world, GameObject* parentCopy,
                      std::vector<std::shared_ptr<GameObject>>& built, CloneMap& map, Log& log) {
    ObjectStorage* storage = world != nullptr ? world->storage_.get() : nullptr;
    auto copy = MakeInStorage<GameObject>(storage, world, original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->active_ = original.active_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    if (parentCopy != nullptr) {
        copy->transform_.parent_ = parentCopy;
        parentCopy->transform_.children_.push_back(copy.get());
    }
    // Objects and components both enter the map, so that RemapTree can translate handles to either
    // kind.
    map.Add(&original, copy.get());
    copy->components_.reserve(original.components_.size());
    copy->transform_.children_.reserve(original.transform_.children_.size());
    for (const auto& component : original.components_) {
        const TypeInfo* type = component->type_;
        // A skipped component gets no entry in the map either. The ones kept have a type, which
        // RemapTree relies on when it follows type_ unchecked.
        if (type == nullptr || !type->isComponent()) {
            log.Write("Instantiate: a component of \"" + original.name_ +
                      "\" has no registered type and is not copied");
            continue;
        }
        std::shared_ptr<Component> c = type->CreateComponent(storage);
        // Handles among the copied fields are remapped only later, by RemapTree: the copy a handle
        // needs may belong to a part of the tree not visited yet.
        type->CopyFields(c.get(), component.get());
        c->enabled_ = component->enabled_;
        c->owner_ = copy.get();
        c->type_ = type;
        map.Add(component.get(), c.get());
        copy->contactHearers_ += type->hearsContacts() ? 1 : 0;
        copy->components_.push_back(std::move(c));
    }
    // Taken before the move, which leaves copy null; the object itself stays at the same address.
    GameObject* raw = copy.get();
    built.push_back(std::move(copy));
    for (const GameObject* child : original.transform_.children_) {
        CloneTree(*child, world, raw, built, map, log);
    }
}

void World::RemapTree(const std::vector<std::shared_ptr<GameObject>>& built, const CloneMap& map) {
    for (const auto& object : built) {
        for (const auto& component : object->components_) {
            component->type_->RemapFields(component.get(), map);
        }
    }
}

// The list and the map may come from an earlier copy, so both are emptied first. A tree of 3
// objects with 5 components reserves 3 places in the list and 8 in the map.
void World::CopyTreeInto(const GameObject& original, World* world, GameObject* parentCopy, Log& log,
                         std::vector<std::shared_ptr<GameObject>>& built, CloneMap& map) {
    size_t objects = 0;
    size_t components = 0;
    WorldCountTree(original, objects, components);
    built.clear();
    built.reserve(objects);
    map.Clear();
    map.Reserve(objects + components);
    CloneTree(original, world, parentCopy, built, map, log);
    // Sealed after the last Add and before the first lookup; on an unsealed map every find is a
    // linear scan.
    map.Seal();
    RemapTree(built, map);
}

// Uses a list and a map of its own, and neither registers nor activates the copies: the caller
// gets them as sole owner.
std::vector<std::shared_ptr<GameObject>> World::CopyTree(const GameObject& original, World* world,
                                                         GameObject* parentCopy, Log& log) {
    std::vector<std::shared_ptr<GameObject>> built;
    CloneMap map;
    CopyTreeInto(original, world, parentCopy, log, built, map);
    return built;
}

// The copy is built with no parent and joins the scene only in AdoptBuilt, after its handles are
// remapped. The world's shared list and map are free again by the time anything is activated.
GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    CopyTreeInto(original, this, nullptr, log(), copyObjects_, *copyMap_);
    return AdoptBuilt(copyObjects_, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, float rotation,
                               Transform* parent) {
    CopyTreeInto(original, this, nullptr, log(), copyObjects_, *copyMap_);
    return AdoptBuilt(copyObjects_, parent, &position, &rotation);
}

}  // namespace engine
