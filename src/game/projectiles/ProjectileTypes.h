#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The plant projectiles, their impact objects, and the monsters' shield (Seld), whose wear the
// impacts drive. The enumeration ExploType comes with the monster types.
void RegisterProjectileTypes(engine::TypeRegistry& types);

}  // namespace game
