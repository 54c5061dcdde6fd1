// Scenes: loading by name, what survives a load.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform_.parent_ != nullptr) {
        root = root->transform_.parent_;
    }
    root->persistent_ = true;
}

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
