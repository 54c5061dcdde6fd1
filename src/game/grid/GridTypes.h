#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Cells, draw order and seed cards.
void RegisterGridTypes(engine::TypeRegistry& types);

}  // namespace game
