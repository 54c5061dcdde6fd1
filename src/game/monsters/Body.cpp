/*
 * Passes hits and moves from a part of a monster's figure to the monster's root, found by climbing
 * two parents.
 */
#include "game/monsters/Body.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/monsters/MonterHealth.h"

namespace game {

engine::GameObject* Body::MonsterRoot() const {
    engine::Transform* figure = transform().parent();
    // Null when either level is missing, in which case a hit or a teleport on this part does
    // nothing.
    engine::Transform* root = figure != nullptr ? figure->parent() : nullptr;
    return root != nullptr ? &root->gameObject() : nullptr;
}

void Body::TakenDamage(int damage) {
    engine::GameObject* root = MonsterRoot();
    if (root == nullptr) {
        return;
    }
    if (auto* health = root->GetComponent<MonterHealth>()) {
        health->TakenDamage(static_cast<float>(damage));
    }
}

void Body::Teleport(engine::Vec3 position) {
    if (engine::GameObject* root = MonsterRoot()) {
        root->transform().SetPosition(position);
    }
}

}  // namespace game
