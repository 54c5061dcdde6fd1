#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The boss base, the boss kinds and the pieces of their figures. Needs the monster types and
// the content records registered first.
void RegisterBossTypes(engine::TypeRegistry& types);

}  // namespace game
