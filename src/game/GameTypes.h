#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Every component, record and enumeration of the game.
void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace game
