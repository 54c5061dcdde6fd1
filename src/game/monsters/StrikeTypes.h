#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The strike objects of monsters and bosses and the weapons that create them. Needs the
// enumeration ExploType registered as well (with the monsters).
void RegisterStrikeTypes(engine::TypeRegistry& types);

}  // namespace game
