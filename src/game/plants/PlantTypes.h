#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The plant base, the plants' health and the shooter plants. The cannon registers apart.
void RegisterPlantTypes(engine::TypeRegistry& types);

}  // namespace game
