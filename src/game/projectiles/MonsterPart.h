#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A part of a monster's or boss's figure: it carries a Body, a Seld or a Weapon and hangs two
// levels below the monster's root.
bool IsMonsterPart(const engine::GameObject& object);

// The object two levels above the given one (a part's monster root), or nullptr.
engine::GameObject* MonsterRootOf(const engine::GameObject& part);

}  // namespace game
