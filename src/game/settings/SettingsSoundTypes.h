#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// "SoundManager" and "SoundFX".
void RegisterSettingsSoundTypes(engine::TypeRegistry& types);

}  // namespace game
