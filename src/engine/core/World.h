#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Assets;
class CloneMap;
class ComponentIndex;
class RoutineScheduler;
class Layers;
class PrefStore;
class Trace;
class TypeRegistry;

// Builds the objects of a scene by name into a world. Returns false when no such scene exists.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool HasScene(std::string_view name) const = 0;
    virtual void BuildScene(World& world, std::string_view name) = 0;
};

// What a world is given: the registered types, the content with its layer table
// (assets.layers()), the log and the event trace.
struct WorldContext {
    const TypeRegistry& types;
    Assets& assets;
    Layers& layers;
    Log& log;
    Trace& trace;
    PrefStore* prefs = nullptr;  // the persistent preference store, when the run has one
};

// The running game: its scene objects, time, random numbers, routines, systems and scenes.
class World {
  public:
    explicit World(WorldContext context);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const TypeRegistry& types() const { return context_.types; }
    Assets& assets() const { return context_.assets; }
    Layers& layers() const { return context_.layers; }
    Log& log() const { return context_.log; }
    Trace& trace() const { return context_.trace; }
    // The persistent preference store. Every world that runs game code is given one.
    PrefStore& prefs() const;
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return *routines_; }
    // Where its objects and components are made (memory of destroyed ones is reused).
    ObjectStorage& storage() const { return *storage_; }

    // Objects ---------------------------------------------------------------------------------
    // A new, active, empty object (a root unless a parent is given).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A deep copy of an object tree: a template original or a live object. Handles inside the
    // tree point at the copies; handles outside it are kept. Awake/OnEnable run for the copies
    // that are active in the hierarchy.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation = 0.0f,
                            Transform* parent = nullptr);
    // Removal at the end of the frame, or after delay seconds of game time. Children go with
    // their parent.
    void Destroy(GameObject& object, double delay = 0.0);
    void Destroy(Component& component);
    // The object (a root) survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Takes a tree built by a loader (objects[0] is its root; all were made with this world and
    // are not yet part of it), places it under parent (or as a root) and runs the activation of
    // the objects that are active in the hierarchy. A given position is the root's world position.
    GameObject& AdoptTree(std::vector<std::shared_ptr<GameObject>> objects, Transform* parent,
                          const Vec3* position = nullptr, const float* rotation = nullptr);

    // A deep copy of an object tree for the given world (or none: a template original), root
    // first, placed under parentCopy when one is given. Handles inside the tree point at the
    // copies; handles outside it are kept. Components without a registered type are left out
    // with a log line. The copies are not yet part of the world (AdoptTree does that).
    static std::vector<std::shared_ptr<GameObject>> CopyTree(const GameObject& original,
                                                             World* world, GameObject* parentCopy,
                                                             Log& log);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // A live object by path: "Root/Child/Grandchild". Inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    // The same search among the given top-level objects (those of a file being loaded).
    static GameObject* FindIn(const std::vector<GameObject*>& tops, std::string_view path);
    GameObject* FindWithTag(std::string_view tag) const;
    // The first T that a search through the roots and their children meets (inactive ones only
    // with includeInactive). A final T is looked up among the components of its class alone.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_final_v<T>) {
            return static_cast<T*>(FirstOfClass(typeid(T), includeInactive));
        } else {
            for (GameObject* root : roots_) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
            return nullptr;
        }
    }
    // Every T of the scene, in the order FindObjectOfType meets them, into found (cleared first;
    // a list kept by the caller allocates only when it reaches a new peak).
    template <class T>
    void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        if constexpr (std::is_final_v<T>) {
            for (Component* c : AllOfClass(typeid(T), includeInactive)) {
                found.push_back(static_cast<T*>(c));
            }
        } else {
            for (GameObject* root : roots_) {
                root->CollectInChildren<T>(found, includeInactive);
            }
        }
    }
    size_t objectCount() const;

    // Messages by name --------------------------------------------------------------------------
    // Calls every component of the target that has an operation of that name. Returns whether
    // any did.
    bool SendMessage(GameObject& target, std::string_view name, const MessageArg& arg = {},
                     SendMode mode = SendMode::RequireReceiver);
    // Calls one named operation of one component (button bindings).
    bool Invoke(Component& component, std::string_view name, const MessageArg& arg = {});

    // Frames --------------------------------------------------------------------------------------
    // One frame: time, systems' input, Start, Update, routines, LateUpdate, systems, destroys,
    // scene load.
    void Step(double realElapsed);
    int64_t frame() const { return time_.frameCount(); }

    // A second system of a class takes the place of the first in GetSystem.
    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        SetSystemOfType(typeid(S), system.get());
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        return static_cast<S*>(SystemOfType(typeid(S)));
    }

    // Scenes ------------------------------------------------------------------------------------
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    // Loads at the end of the current frame. A name that no scene has logs a line and changes
    // nothing.
    void LoadScene(std::string_view name);
    // Loads now (start-up and tests). Called during a frame (from a component), it loads at the
    // end of the frame, as LoadScene does: the objects of the frame stay until then. Returns
    // whether the scene exists.
    bool LoadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    // Game time since the current scene was loaded.
    double sceneTime() const { return time_.time() - sceneStartTime_; }

    // Asks the program to end after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Lifecycle plumbing used by GameObject and Component.
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentAttached(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);

  private:
    // The components of exactly that class, in the order of a search through the roots.
    Component* FirstOfClass(const std::type_info& type, bool includeInactive) const;
    const std::vector<Component*>& AllOfClass(const std::type_info& type,
                                              bool includeInactive) const;
    // The copying half of CopyTree, registering original → copy in map; RemapTree then points
    // the handles at the copies.
    static void CloneTree(const GameObject& original, World* world, GameObject* parentCopy,
                          std::vector<std::shared_ptr<GameObject>>& built, CloneMap& map, Log& log);
    static void RemapTree(const std::vector<std::shared_ptr<GameObject>>& built,
                          const CloneMap& map);
    // CopyTree into lists of the caller's (the world keeps a pair from copy to copy).
    static void CopyTreeInto(const GameObject& original, World* world, GameObject* parentCopy,
                             Log& log, std::vector<std::shared_ptr<GameObject>>& built,
                             CloneMap& map);
    // AdoptTree of a list it empties (keeping its storage).
    GameObject& AdoptBuilt(std::vector<std::shared_ptr<GameObject>>& objects, Transform* parent,
                           const Vec3* position, const float* rotation);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDelayedDestroys();
    void ProcessDestroys();
    // Ends a component's part in the world: its routines, OnDisable, and OnDestroy once if it
    // awoke.
    void Retire(Component& component);
    // The end of an object and everything below it, then of the objects that hooks moved out
    // of a tree being destroyed.
    void DestroyNow(GameObject& object);
    void DestroyTree(GameObject& object);
    // An object whose end has begun was moved out of the tree being destroyed (Transform).
    void NoteEscaped(GameObject& object);
    // One pass of the end of an object and everything below it: OnDisable of the live
    // components, then OnDestroy. Returns whether the pass found anything not ended before.
    bool RetireSubtree(GameObject& object, std::vector<GameObject*>& subtree);
    // OnActivated (OnDeactivated) of the children of an object whose own part is done.
    void WalkChildren(GameObject& object, bool activating);
    void MakeLive(Component& component);
    void MakeDead(Component& component);
    // A component coming alive joins the lists of Start, Update and LateUpdate; one that goes
    // leaves a hole, closed by CompactUpdateLists at the end of the frame.
    void AddToUpdateLists(Component& component);
    void RemoveFromUpdateLists(Component& component);
    void CompactUpdateLists();
    void CompactObjects();
    void CompactLive();
    // Whether the scene source has the scene; writes a line to the log when not.
    bool SceneExists(std::string_view name) const;
    void UnloadScene();
    // The load itself: the scene's objects go, the new ones are built.
    bool SwitchScene(std::string_view name);
    void Register(const std::shared_ptr<GameObject>& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void SetSystemOfType(const std::type_info& type, WorldSystem* system);
    WorldSystem* SystemOfType(const std::type_info& type) const;

    friend class Transform;

    WorldContext context_;
    std::shared_ptr<ObjectStorage> storage_;
    Time time_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;

    std::vector<std::shared_ptr<GameObject>> copyObjects_;  // Instantiate's lists
    std::unique_ptr<CloneMap> copyMap_;
    std::vector<std::shared_ptr<GameObject>> objects_;  // creation order, holes until compacted
    size_t objectHoles_ = 0;
    std::vector<GameObject*> roots_;
    // The live components whose class overrides Update, and those that override LateUpdate,
    // each in the order they came alive, with holes until compacted.
    struct StepList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    StepList updating_;
    StepList lateUpdating_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startingNow_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at = 0.0;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct DestroyScratch {
        std::vector<GameObject*> subtree;
        std::vector<std::shared_ptr<GameObject>> released;
    };
    std::deque<DestroyScratch> destroyScratch_;  // one a nesting level of DestroyNow
    size_t destroyDepth_ = 0;
    std::vector<Ref<GameObject>> walkScratch_;  // the children WalkChildren goes through
    std::vector<Ref<GameObject>> escaped_;      // see NoteEscaped

    // The components of the objects registered here, by class, for the searches above; its
    // lists are scratch space of the (const) searches.
    std::unique_ptr<ComponentIndex> componentIndex_;
    mutable std::vector<Component*> foundScratch_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    // By class, told by the address of its type_info (a handful: a list beats hashing names).
    std::vector<std::pair<const std::type_info*, WorldSystem*>> systemsByType_;

    SceneSource* sceneSource_ = nullptr;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    bool inFrame_ = false;  // within Step
    double sceneStartTime_ = 0.0;
    bool quitRequested_ = false;
};

}  // namespace engine
