#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The cell finder of the drag ghost.
void RegisterPlantingTypes(engine::TypeRegistry& types);

}  // namespace game
