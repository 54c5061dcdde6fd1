/*
 * Filters trigger contacts down to the monsters' layer, removes the monster and starts the
 * controller's defeat sequence, once for each monster that arrives.
 */
#include "game/battle/EndGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/GameManager.h"
#include "game/content/LayerNames.h"

namespace game {

void EndGame::OnTriggerEnter2D(engine::Collider2D& other) {
    const int zombies = world().layers().Find(kZombiesLayer);
    engine::GameObject& reached = other.gameObject();
    // A negative index means the layer was not found; then nothing counts as a monster.
    if (zombies < 0 || reached.layer() != zombies) {
        return;
    }
    world().Destroy(reached);
    if (GameManager::instance) {
        GameManager::instance->DefeadtedGame();
    }
}

}  // namespace game
