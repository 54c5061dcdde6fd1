/*
 * Each button closes the panel, plays the press effect and then calls the matching GameManager
 * action. Without a GameManager the panel still closes.
 */
#include "game/battle/Pause.h"

#include "game/battle/GameManager.h"

namespace game {

void Pause::MenuClick() {
    Hide();
    PressEffect();
    if (GameManager::instance) {
        GameManager::instance->Menu();
    }
}

void Pause::ReplayClick() {
    Hide();
    PressEffect();
    if (GameManager::instance) {
        GameManager::instance->Replay();
    }
}

void Pause::ContinueClick() {
    Hide();
    PressEffect();
    if (GameManager::instance) {
        GameManager::instance->Continue();
    }
}

}  // namespace game
