#include "game/GameTypes.h"

#include "engine/data/Reflect.h"
#include "game/content/ContentTypes.h"
#include "game/dev/DropOnCollider.h"
#include "game/effects/EffectTypes.h"
#include "game/settings/SettingsSoundTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterContentTypes(types);
    RegisterEffectTypes(types);
    RegisterSettingsSoundTypes(types);
    RegisterDevTypes(types);
}

}  // namespace game
