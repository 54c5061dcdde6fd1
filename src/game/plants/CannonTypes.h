#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The cannon of each row. Needs the plant types (BasePlant and its State) registered first.
void RegisterCannonTypes(engine::TypeRegistry& types);

}  // namespace game
