// The world's own part: its making and end, its systems, its objects and the order of a frame.
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <typeinfo>

#include "engine/core/Trace.h"
#include "engine/core/detail/CloneMap.h"
#include "engine/core/detail/ComponentIndex.h"
#include "engine/core/detail/ObjectStorage.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

World::World(WorldContext context)
    : context_(context),
      storage_(std::make_shared<ObjectStorage>()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      copyMap_(std::make_unique<CloneMap>()),
      componentIndex_(std::make_unique<ComponentIndex>()) {
    // The clock captures this world, so the destructor has to take it away again; the trace must
    // outlive the world for that.
    context_.trace.SetClock([this] { return std::pair<double, int64_t>(sceneTime(), frame()); });
}

World::~World() {
    // Coroutine frames go first, while the objects their locals may refer to still exist.
    routines_->StopAll();
    // Objects go before the systems they may unregister from.
    while (!roots_.empty()) {
        // The loop counts on DestroyNow taking the object off roots_. As it reads the list anew
        // each time, a root added during the teardown goes as well.
        DestroyNow(*roots_.back());
    }
    // Code run by the teardown may have started routines since the first call.
    routines_->StopAll();
    context_.trace.SetClock(nullptr);
}

PrefStore& World::prefs() const {
    assert(context_.prefs != nullptr && "this world was made without a preference store");
    return *context_.prefs;
}

void World::SetSystemOfType(const std::type_info& type, WorldSystem* system) {
    // A second system for the same type replaces the first, so each type has at most one entry.
    for (auto& [known, found] : systemsByType_) {
        if (*known == type) {
            found = system;
            return;
        }
    }
    systemsByType_.emplace_back(&type, system);
}

WorldSystem* World::SystemOfType(const std::type_info& type) const {
    for (const auto& [known, system] : systemsByType_) {
        if (known == &type) {
            return system;
        }
    }
    // The same class may have another type_info object in another module: compared by name.
    for (const auto& [known, system] : systemsByType_) {
        if (*known == type) {
            return system;
        }
    }
    return nullptr;
}

void World::Register(const std::shared_ptr<GameObject>& object) {
    object->inWorld_ = true;
    // The slot the push below will fill. CompactObjects has to renumber it whenever slots move.
    object->worldIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(object);
    for (const auto& component : object->components_) {
        componentIndex_->Add(*component);
    }
}

void World::AddRoot(GameObject& object) {
    roots_.push_back(&object);
}

void World::RemoveRoot(GameObject& object) {
    if (auto it = std::find(roots_.begin(), roots_.end(), &object); it != roots_.end()) {
        roots_.erase(it);
    }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = MakeInStorage<GameObject>(storage_.get(), this, std::move(name));
    std::vector<std::shared_ptr<GameObject>> tree{object};
    return AdoptTree(std::move(tree), parent);
}

GameObject* World::Find(std::string_view path) const {
    return FindIn(roots_, path);
}

GameObject* World::FindIn(const std::vector<GameObject*>& tops, std::string_view path) {
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* top : tops) {
        // Several tops may share a name: when the rest of the path is not under the first, the
        // next is tried. With two roots A, only the second having a child B, "A/B" still finds it.
        if (top->name_ == first) {
            if (slash == std::string_view::npos) {
                return top;
            }
            if (Transform* t = top->transform_.Find(path.substr(slash + 1))) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        // A slot may be null until CompactObjects closes the gaps.
        if (object && object->tag_ == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

Component* World::FirstOfClass(const std::type_info& type, bool includeInactive) const {
    return componentIndex_->FirstInSearchOrder(type, roots_, includeInactive);
}

const std::vector<Component*>& World::AllOfClass(const std::type_info& type,
                                                 bool includeInactive) const {
    componentIndex_->InSearchOrder(type, roots_, includeInactive, foundScratch_);
    // Shared by all calls: the next one refills the list, so a caller that needs the result longer
    // has to copy it.
    return foundScratch_;
}

size_t World::objectCount() const {
    return objects_.size() - objectHoles_;
}

void World::Step(double realElapsed) {
    inFrame_ = true;
    // Clears the flag on every way out, an exception from a hook included.
    struct FrameGuard {
        bool& inFrame;
        ~FrameGuard() { inFrame = false; }
    } frameGuard{inFrame_};
    time_.BeginFrame(realElapsed);
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->BeginFrame(*this);
    }
    RunStarts();
    RunUpdates();
    // A routine that was started by an update above and is now waiting is passed over here, as its
    // wait lasts at least until the next frame.
    routines_->ResumeDue();
    RunLateUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->AfterUpdate(*this);
    }
    ProcessDelayedDestroys();
    ProcessDestroys();
    if (scenePending_) {
        // Cleared before the switch, so that a request made while the new scene loads stays set
        // for the next Step.
        scenePending_ = false;
        // A copy: a hook of the load may request the next one.
        const std::string next = pendingScene_;
        SwitchScene(next);
    }
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->EndFrame(*this);
    }
    CompactLive();
    // A run killed after this frame leaves its trace complete to here.
    context_.trace.Flush();
}

void World::CompactLive() {
    CompactUpdateLists();
    CompactObjects();
}

void World::CompactObjects() {
    if (objectHoles_ == 0) {
        return;
    }
    size_t out = 0;
    // Closes the gaps and keeps the order: from A, null, B, C, B moves from slot 2 to 1 and C from
    // 3 to 2. An object before the first gap is moved onto itself, which shared_ptr allows.
    for (auto& object : objects_) {
        if (object) {
            object->worldIndex_ = static_cast<int>(out);
            objects_[out++] = std::move(object);
        }
    }
    objects_.resize(out);
    objectHoles_ = 0;
}

}  // namespace engine
