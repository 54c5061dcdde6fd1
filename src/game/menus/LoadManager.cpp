/*
 * Plays a timed loading bar and then requests the home scene. Awake claims the single instance and
 * Start launches the routine, which advances the fill one step per wait.
 */
#include "game/menus/LoadManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "game/SingleInstance.h"
#include "game/menus/MenuWidgets.h"

namespace game {

namespace {

constexpr int kLoadSteps = 11;
constexpr double kLoadStepWait = 0.5;
constexpr float kLoadStepFill = 0.1f;
constexpr double kLoadFinalWait = 2.0;
constexpr const char* kLoadNextScene = "Menu";

}  // namespace

engine::Ref<LoadManager> LoadManager::instance;

void LoadManager::Awake() {
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }
}

void LoadManager::Start() {
    // Awake returns normally for a refused duplicate too, so this test keeps it from running a
    // second routine and requesting the scene twice.
    if (instance.get() == this) {
        StartRoutine(LoadIE());
    }
}

engine::Routine LoadManager::LoadIE() {
    for (int step = 0; step < kLoadSteps; ++step) {
        co_await engine::Wait(kLoadStepWait);
        // Starting from 0, the fill reaches about 1.0 at the tenth step and 1.1 at the eleventh.
        time += kLoadStepFill;
        if (Bar) {
            if (auto* image = Bar->GetComponent<engine::Image>()) {
                image->fillAmount = time;
            }
        }
        if (world().trace().enabled()) {
            world().trace().Emit("loading", {{"fill", time}});
        }
    }
    co_await engine::Wait(kLoadFinalWait);
    RequestScene(world(), kLoadNextScene);
}

}  // namespace game
