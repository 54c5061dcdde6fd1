#include "game/GameTypes.h"

#include "engine/data/Reflect.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& /*types*/) {}

}  // namespace game
