#pragma once

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GameManager;

// The result panels (Victory, Defeated, Pause), the end trigger EndGame and the exit scene's
// Finish.
void RegisterBattleEndTypes(engine::TypeRegistry& types);

// The battle controller's end, pause and gift operations, callable by name (buttons of the scene,
// the rewarded-ad callback "IncreateRuby"); chained onto the controller's own registration.
engine::TypeBuilder<GameManager>& RegisterBattleEndOperations(
    engine::TypeBuilder<GameManager>& manager);

}  // namespace game
