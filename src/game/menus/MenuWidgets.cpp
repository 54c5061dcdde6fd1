/*
 * Gives the menu screens small helpers for panels, animator triggers, labels, the press effect and
 * scene changes. They keep no state of their own and look up the component or service at each
 * call, so a screen may call them with an object that was not set.
 */
#include "game/menus/MenuWidgets.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Text.h"
#include "game/services/PanelShow.h"
#include "game/settings/SoundManager.h"

namespace game {

void ShowMenuPanel(engine::GameObject* panel, bool shown) {
    if (panel != nullptr) {
        // The object's own name goes along as the panel's name, so the null check has to come
        // first.
        ShowPanel(panel, panel->name(), shown);
    }
}

void FireMenuTrigger(engine::GameObject* object, const std::string& trigger) {
    if (object == nullptr) {
        return;
    }
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

void SetChildZeroText(engine::GameObject* object, std::string_view text) {
    if (object == nullptr || object->transform().childCount() == 0) {
        return;
    }
    if (auto* label = object->transform().GetChild(0).gameObject().GetComponent<engine::Text>()) {
        label->text = std::string(text);
    }
}

void MenuPressEffect() {
    if (SoundManager::instance) {
        SoundManager::instance->UI_Press_touch();
    }
}

void RequestScene(engine::World& world, std::string_view name) {
    if (world.trace().enabled()) {
        // Emitted before the load is asked for, so the request precedes in the trace whatever
        // LoadScene records.
        world.trace().Emit("scene_request", {{"name", std::string(name)}});
    }
    world.LoadScene(name);
}

}  // namespace game
