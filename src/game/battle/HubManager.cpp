/*
 * Shows the sun count on the energy bar. Both public methods take the new total, not the change,
 * and pass it to ShowCount; they differ only in the animator trigger.
 */
#include "game/battle/HubManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"

namespace game {

void HubManager::UpdateEnegyBar(int value) {
    ShowCount(value, "add");
}

void HubManager::SubEnegy(int value) {
    ShowCount(value, "remove");
}

void HubManager::ShowCount(int value, const char* trigger) {
    if (!EnegyBar) {
        return;
    }
    engine::Transform& bar = EnegyBar->transform();
    // The text and the animation are independent: a bar without a text child still gets its
    // trigger.
    if (bar.childCount() > 0) {
        if (auto* count = bar.GetChild(0).gameObject().GetComponent<engine::Text>()) {
            count->text = std::to_string(value);
        }
    }
    if (auto* animator = EnegyBar->GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

}  // namespace game
