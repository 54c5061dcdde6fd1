/*
 * Recognises a monster's part by its components and climbs two parents to the root. The two
 * functions are independent: MonsterRootOf does not check for a part, and gives nullptr when
 * either parent is missing.
 */
#include "game/projectiles/MonsterPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/monsters/Body.h"
#include "game/monsters/Seld.h"
#include "game/monsters/Weapon.h"

namespace game {

bool IsMonsterPart(const engine::GameObject& object) {
    return object.GetComponent<Body>() != nullptr || object.GetComponent<Seld>() != nullptr ||
           object.GetComponent<Weapon>() != nullptr;
}

engine::GameObject* MonsterRootOf(const engine::GameObject& part) {
    const engine::Transform* figure = part.transform().parent();
    const engine::Transform* root = figure != nullptr ? figure->parent() : nullptr;
    return root != nullptr ? &root->gameObject() : nullptr;
}

}  // namespace game
