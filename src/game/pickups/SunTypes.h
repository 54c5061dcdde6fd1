#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The falling sun and the gold coin.
void RegisterSunTypes(engine::TypeRegistry& types);

}  // namespace game
