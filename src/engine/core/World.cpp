#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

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

// Takes the storage of a list just worked through back into the queue it came from, unless the
// queue got storage of its own meanwhile: a queue that fills every few frames stays allocated.
template <class T>
void WorldGiveBack(std::vector<T>& done, std::vector<T>& queue) {
    done.clear();
    if (queue.empty() && queue.capacity() < done.capacity()) {
        queue.swap(done);
    }
}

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

World::World(WorldContext context) : context_(context), routines_(time_) {
    context_.trace.SetClock([this] { return std::pair<double, int64_t>(sceneTime(), frame()); });
}

World::~World() {
    routines_.StopAll();
    // Objects go before the systems they may unregister from.
    while (!roots_.empty()) {
        DestroyNow(*roots_.back());
    }
    routines_.StopAll();
    context_.trace.SetClock(nullptr);
}

PrefStore& World::prefs() const {
    assert(context_.prefs != nullptr && "this world was made without a preference store");
    return *context_.prefs;
}

// Systems ------------------------------------------------------------------------------------

void World::SetSystemOfType(const std::type_info& type, WorldSystem* system) {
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

// Objects ------------------------------------------------------------------------------------

void World::Register(const std::shared_ptr<GameObject>& object) {
    object->inWorld_ = true;
    object->worldIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(object);
    for (const auto& component : object->components_) {
        componentIndex_.Add(*component);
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

GameObject& World::AdoptTree(std::vector<std::shared_ptr<GameObject>> objects, Transform* parent,
                             const Vec3* position, const float* rotation) {
    return AdoptBuilt(objects, parent, position, rotation);
}

GameObject& World::AdoptBuilt(std::vector<std::shared_ptr<GameObject>>& objects, Transform* parent,
                              const Vec3* position, const float* rotation) {
    GameObject& root = *objects.front();
    for (const auto& object : objects) {
        Register(object);
    }
    // Emptied before any Awake, which may copy another template through the same list.
    objects.clear();
    if (parent != nullptr && parent->gameObject().inWorld_) {
        root.transform_.parent_ = &parent->gameObject();
        parent->children_.push_back(&root);
        root.transform_.NoteMoved();
    } else {
        root.transform_.parent_ = nullptr;
        AddRoot(root);
    }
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
    map.Add(&original, copy.get());
    copy->components_.reserve(original.components_.size());
    copy->transform_.children_.reserve(original.transform_.children_.size());
    for (const auto& component : original.components_) {
        const TypeInfo* type = component->type_;
        if (type == nullptr || !type->isComponent()) {
            log.Write("Instantiate: a component of \"" + original.name_ +
                      "\" has no registered type and is not copied");
            continue;
        }
        std::shared_ptr<Component> c = type->CreateComponent(storage);
        type->CopyFields(c.get(), component.get());
        c->enabled_ = component->enabled_;
        c->owner_ = copy.get();
        c->type_ = type;
        map.Add(component.get(), c.get());
        copy->contactHearers_ += type->hearsContacts() ? 1 : 0;
        copy->components_.push_back(std::move(c));
    }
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
    map.Seal();
    RemapTree(built, map);
}

std::vector<std::shared_ptr<GameObject>> World::CopyTree(const GameObject& original, World* world,
                                                         GameObject* parentCopy, Log& log) {
    std::vector<std::shared_ptr<GameObject>> built;
    CloneMap map;
    CopyTreeInto(original, world, parentCopy, log, built, map);
    return built;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    CopyTreeInto(original, this, nullptr, log(), copyObjects_, copyMap_);
    return AdoptBuilt(copyObjects_, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, float rotation,
                               Transform* parent) {
    CopyTreeInto(original, this, nullptr, log(), copyObjects_, copyMap_);
    return AdoptBuilt(copyObjects_, parent, &position, &rotation);
}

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

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform_.parent_ != nullptr) {
        root = root->transform_.parent_;
    }
    root->persistent_ = true;
}

GameObject* World::Find(std::string_view path) const {
    return FindIn(roots_, path);
}

GameObject* World::FindIn(const std::vector<GameObject*>& tops, std::string_view path) {
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* top : tops) {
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
        if (object && object->tag_ == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

size_t World::objectCount() const {
    return objects_.size() - objectHoles_;
}

// Lifecycle ------------------------------------------------------------------------------------

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.transform_.children_) {
        CollectSubtree(*child, out);
    }
}

void World::MakeLive(Component& component) {
    // A component whose end has begun stays dead, whatever its OnDisable enables or shows.
    if (component.live_ || component.ending_) {
        return;
    }
    component.live_ = true;
    if (WorldSteps(component, &TypeInfo::updates)) {
        WorldStepListAdd(updating_, component, &Component::updateIndex_);
    }
    if (WorldSteps(component, &TypeInfo::lateUpdates)) {
        WorldStepListAdd(lateUpdating_, component, &Component::lateUpdateIndex_);
    }
    if (!component.started_) {
        pendingStart_.emplace_back(&component);
    }
    component.OnEnable();
}

void World::MakeDead(Component& component) {
    if (!component.live_) {
        return;
    }
    component.live_ = false;
    WorldStepListRemove(updating_, component, &Component::updateIndex_);
    WorldStepListRemove(lateUpdating_, component, &Component::lateUpdateIndex_);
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
        routines_.StopOwnedBy(c);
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
    componentIndex_.Add(component);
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

// Messages -------------------------------------------------------------------------------------

bool World::SendMessage(GameObject& target, std::string_view name, const MessageArg& arg,
                        SendMode mode) {
    bool received = false;
    Ref<GameObject> keep(&target);
    const size_t count = target.components_.size();
    for (size_t i = 0; i < count && keep && i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if (c.type_ == nullptr) {
            continue;
        }
        if (const MethodInfo* method = c.type_->FindMethod(name)) {
            method->call(&c, arg);
            received = true;
        }
    }
    if (!received && mode == SendMode::RequireReceiver) {
        log().Write("SendMessage " + std::string(name) + " has no receiver! (object \"" +
                    target.name_ + "\")");
    }
    return received;
}

bool World::Invoke(Component& component, std::string_view name, const MessageArg& arg) {
    if (component.type_ == nullptr) {
        return false;
    }
    const MethodInfo* method = component.type_->FindMethod(name);
    if (method == nullptr) {
        return false;
    }
    method->call(&component, arg);
    return true;
}

// Frames ---------------------------------------------------------------------------------------

void World::Step(double realElapsed) {
    inFrame_ = true;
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
    routines_.ResumeDue();
    RunLateUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) {  // a hook may add a system
        systems_[i]->AfterUpdate(*this);
    }
    ProcessDelayedDestroys();
    ProcessDestroys();
    if (scenePending_) {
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

void World::CompactLive() {
    WorldStepListCompact(updating_, &Component::updateIndex_);
    WorldStepListCompact(lateUpdating_, &Component::lateUpdateIndex_);
    if (objectHoles_ > 0) {
        size_t out = 0;
        for (auto& object : objects_) {
            if (object) {
                object->worldIndex_ = static_cast<int>(out);
                objects_[out++] = std::move(object);
            }
        }
        objects_.resize(out);
        objectHoles_ = 0;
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
            componentIndex_.Remove(*c);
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
    routines_.StopOwnedBy(component);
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
            routines_.StopOwnedBy(c);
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
            componentIndex_.Remove(*component);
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

// Scenes ---------------------------------------------------------------------------------------

bool World::SceneExists(std::string_view name) const {
    if (sceneSource_ != nullptr && sceneSource_->HasScene(name)) {
        return true;
    }
    log().Write("Scene \"" + std::string(name) + "\" does not exist; staying in \"" + sceneName_ +
                "\"");
    return false;
}

void World::LoadScene(std::string_view name) {
    if (!SceneExists(name)) {
        return;
    }
    pendingScene_ = std::string(name);
    scenePending_ = true;
}

void World::UnloadScene() {
    // Until no root of the scene is left: an OnDestroy may make new ones.
    std::vector<Ref<GameObject>> doomed;
    do {
        doomed.clear();
        for (GameObject* root : roots_) {
            if (!root->persistent_) {
                doomed.emplace_back(root);
            }
        }
        for (const Ref<GameObject>& ref : doomed) {
            if (GameObject* root = ref.get(); root != nullptr && root->inWorld_) {
                DestroyNow(*root);
            }
        }
    } while (!doomed.empty());
    // Objects that survive the load keep their delayed destroys.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

bool World::LoadSceneNow(std::string_view name) {
    if (inFrame_) {
        // Now would free objects that the frame is walking through: at its end instead.
        if (!SceneExists(name)) {
            return false;
        }
        pendingScene_ = std::string(name);
        scenePending_ = true;
        return true;
    }
    return SwitchScene(name);
}

bool World::SwitchScene(std::string_view name) {
    if (!SceneExists(name)) {
        return false;
    }
    UnloadScene();
    ProcessDestroys();
    CompactLive();
    sceneName_ = std::string(name);
    sceneStartTime_ = time_.time();
    if (trace().enabled()) {
        trace().Emit("scene", {{"name", sceneName_}});
    }
    sceneSource_->BuildScene(*this, name);
    // What the new scene destroyed while it was built (a second single instance in its Awake)
    // goes before any Start.
    ProcessDestroys();
    return true;
}

}  // namespace engine
