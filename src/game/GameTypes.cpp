/*
 * Gathers the type registrations of the separate game areas, such as content, grid, monsters,
 * plants and menus, into one registry by calling each area's own register function in turn.
 */
#include "game/GameTypes.h"

#include "engine/data/Reflect.h"
#include "game/ads/AdsTypes.h"
#include "game/battle/BattleEndTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/FeedbackTypes.h"
#include "game/bosses/BossTypes.h"
#include "game/content/ContentTypes.h"
#include "game/dev/DropOnCollider.h"
#include "game/effects/EffectTypes.h"
#include "game/grid/GridTypes.h"
#include "game/grid/PlantingTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/monsters/StrikeTypes.h"
#include "game/pickups/SunTypes.h"
#include "game/plants/CannonTypes.h"
#include "game/plants/PlantTypes.h"
#include "game/projectiles/ProjectileTypes.h"
#include "game/settings/SettingsSoundTypes.h"
#include "game/skills/SkillTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    // Each call gets the same registry by reference, so the areas add to one shared set. None
    // returns a result that is looked at here. A new area needs both its include above and a call
    // in this list; the include alone registers nothing.
    RegisterContentTypes(types);
    RegisterGridTypes(types);
    RegisterMonsterTypes(types);
    RegisterStrikeTypes(types);
    RegisterBossTypes(types);
    RegisterProjectileTypes(types);
    RegisterPlantTypes(types);
    RegisterCannonTypes(types);
    RegisterBattleTypes(types);
    RegisterSunTypes(types);
    RegisterPlantingTypes(types);
    RegisterBattleEndTypes(types);
    RegisterFeedbackTypes(types);
    RegisterAdsTypes(types);
    RegisterSkillTypes(types);
    RegisterMenuTypes(types);
    RegisterEffectTypes(types);
    RegisterSettingsSoundTypes(types);
    RegisterDevTypes(types);
}

}  // namespace game
