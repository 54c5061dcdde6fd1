/*
 * Makes MonterAttack and Weapon known to the type registry, tying the names used in content to
 * their members and methods.
 */
#include "game/monsters/StrikeTypes.h"

#include "engine/data/Reflect.h"
#include "game/monsters/MonterAttack.h"
#include "game/monsters/Weapon.h"

namespace game {

void RegisterStrikeTypes(engine::TypeRegistry& types) {
    // Creators send "SetRowOder" as text and require a receiver, so this name must match theirs.
    // "auto" is a reserved word in C++, so the member behind that field has another name.
    types.Component<MonterAttack>("MonterAttack")
        .Field("minOderRow1", &MonterAttack::minOderRow1)
        .Field("minOderRow2", &MonterAttack::minOderRow2)
        .Field("minOderRow3", &MonterAttack::minOderRow3)
        .Field("minOderRow4", &MonterAttack::minOderRow4)
        .Field("minOderRow5", &MonterAttack::minOderRow5)
        .Field("addOderByType", &MonterAttack::addOderByType)
        .Field("hasTakenDame", &MonterAttack::hasTakenDame)
        .Field("type", &MonterAttack::type)
        .Field("damage", &MonterAttack::damage)
        .Field("auto", &MonterAttack::autoDestroy)
        .Field("time", &MonterAttack::time)
        .Field("row", &MonterAttack::row)
        .Method("SetRowOder", &MonterAttack::SetRowOder)
        .Method("SetDamage", &MonterAttack::SetDamage);

    // Fields bind straight to the members, so setting baseDamage through its field does not run
    // SetBaseDamage and leaves damage unchanged.
    types.Component<Weapon>("Weapon")
        .Field("EffectHit", &Weapon::EffectHit)
        .Field("EffectHitPositon", &Weapon::EffectHitPositon)
        .Field("effetTime", &Weapon::effetTime)
        .Field("baseDamage", &Weapon::baseDamage)
        .Field("damage", &Weapon::damage)
        .Method("CreateHit", &Weapon::CreateHit);
}

}  // namespace game
