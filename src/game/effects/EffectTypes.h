/*
 * Declares the call that makes the effect components known by name.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterEffectTypes(engine::TypeRegistry& types);

}  // namespace game
