/*
 * Each button gives its press effect and closes the panel before it looks for the battle
 * controller, so the panel closes even when no controller exists.
 */
#include "game/battle/Defeated.h"

#include "game/battle/GameManager.h"

namespace game {

void Defeated::MenuClick() {
    PressEffect();
    Hide();
    if (GameManager::instance) {
        GameManager::instance->Menu();
    }
}

void Defeated::ReplayClick() {
    PressEffect();
    Hide();
    if (GameManager::instance) {
        GameManager::instance->Replay();
    }
}

void Defeated::ContinueClick() {
    PressEffect();
    Hide();
    if (GameManager::instance) {
        GameManager::instance->Continue();
    }
}

}  // namespace game
