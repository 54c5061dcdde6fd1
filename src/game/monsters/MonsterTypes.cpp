/*
 * Registers the monster enums and components with the type registry, pairing text names with
 * values, fields and methods. The enums come first, followed by the components, some of whose
 * fields hold them. A member that is not listed here is not known to the registry through this
 * function.
 */
#include "game/monsters/MonsterTypes.h"

#include <string>

#include "engine/data/Reflect.h"
#include "game/monsters/Body.h"
#include "game/monsters/ExploType.h"
#include "game/monsters/MonterBase.h"
#include "game/monsters/MonterHealth.h"
#include "game/monsters/MonterState.h"
#include "game/monsters/Movement.h"

namespace game {

void RegisterMonsterTypes(engine::TypeRegistry& types) {
    types.Enum<MonterState>("MonterState",
                            {{"None", 0}, {"Idle", 1}, {"Eating", 2}, {"Walk", 3}, {"Dead", 4}});
    types.Enum<Movement::Style>("Movement.Style", {{"Enemy", 0}, {"Bullet", 1}});
    // The numbers repeat those in ExploType.h, so a change to the enum has to be made here as
    // well.
    types.Enum<ExploType>(
        "ExploType",
        {{"Normal", 0}, {"Single", 1}, {"MutilRow", 2}, {"MutilAll", 3}, {"Posion", 4}});

    // Each string is given separately from its member pointer, so renaming a C++ member does not
    // change the name the registry knows.
    types.Component<MonterBase>("MonterBase")
        .Field("anim", &MonterBase::anim)
        .Field("RayStart", &MonterBase::RayStart)
        .Field("RayEnd", &MonterBase::RayEnd)
        .Field("HitPostion", &MonterBase::HitPostion)
        .Field("animState", &MonterBase::animState)
        .Field("state", &MonterBase::state)
        .Field("HitPrefab", &MonterBase::HitPrefab)
        .Field("hitTimePecent", &MonterBase::hitTimePecent)
        .Field("timeLoad", &MonterBase::timeLoad)
        .Field("timeLoadBase", &MonterBase::timeLoadBase)
        .Field("damage", &MonterBase::damage)
        .Field("damageBase", &MonterBase::damageBase)
        .Field("id", &MonterBase::id)
        .Field("checkHit", &MonterBase::checkHit)
        .Field("timer", &MonterBase::timer)
        .Field("timeAttackAnimation", &MonterBase::timeAttackAnimation)
        .Field("timeHitEffect", &MonterBase::timeHitEffect)
        .Field("timeDead", &MonterBase::timeDead)
        .Field("data", &MonterBase::data)
        .AfterLoad([](MonterBase& monster, engine::LoadContext& ctx) {
            // Exactly four names pass: three or five both fail the load. The order matters as
            // well, but only the count is checked, so swapped names would go through.
            if (monster.animState.size() != 4) {
                ctx.Fail(
                    "MonterBase needs four animation names in animState (idle, attack, "
                    "walk, dead), found " +
                    std::to_string(monster.animState.size()));
            }
        })
        .Method("SetWalk", &MonterBase::SetWalk)
        .Method("MonterDead", &MonterBase::MonterDead);

    types.Component<MonterHealth>("MonterHealth")
        .Field("maxHealth", &MonterHealth::maxHealth)
        .Field("currentHealth", &MonterHealth::currentHealth)
        .Field("isDead", &MonterHealth::isDead)
        .Method("TakenDamage", &MonterHealth::TakenDamage);

    types.Component<Movement>("Movement")
        .Field("velocity", &Movement::velocity)
        .Field("gravity", &Movement::gravity)
        .Field("basicSpeed", &Movement::basicSpeed)
        .Field("speed", &Movement::speed)
        .Field("style", &Movement::style)
        .Field("isMove", &Movement::isMove)
        .Field("minY", &Movement::minY);

    // Teleport() is not registered, so it is reached from C++ code only, unlike TakenDamage().
    types.Component<Body>("Body")
        .Field("row", &Body::row)
        .Method("TakenDamage", &Body::TakenDamage);
}

}  // namespace game
