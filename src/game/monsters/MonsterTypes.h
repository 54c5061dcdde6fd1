#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The monsters' behaviour, hit points, movement, body parts and strike objects. Needs the
// content records (DataMonter.Monter) registered as well.
void RegisterMonsterTypes(engine::TypeRegistry& types);

}  // namespace game
