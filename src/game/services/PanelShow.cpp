/*
 * Sets a panel's animator flag and traces the request, even when the panel has no animator.
 */
#include "game/services/PanelShow.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace game {

void ShowPanel(engine::GameObject* panel, std::string_view name, bool shown) {
    // The trace is reached through the panel's world, so a panel outside any world is skipped too.
    if (panel == nullptr || panel->world() == nullptr) {
        return;
    }
    if (auto* animator = panel->GetComponent<engine::Animator>()) {
        animator->SetBool("show", shown);
    }
    engine::Trace& trace = panel->world()->trace();
    if (trace.enabled()) {
        trace.Emit("panel", {{"name", std::string(name)}, {"shown", shown}});
    }
}

}  // namespace game
