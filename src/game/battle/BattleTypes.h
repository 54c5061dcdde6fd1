#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The battle controller, its head-up display and the wave-progress bar.
void RegisterBattleTypes(engine::TypeRegistry& types);

}  // namespace game
