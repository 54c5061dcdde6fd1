/*
 * Describes the projectile components, their two enumerations and the monsters' shield to the type
 * registry. Each entry ties a name, written as a string, to a C++ member, so renaming a member
 * leaves the content name as it is. The Method entries also carry names that code uses as strings:
 * BulletMove sends "SetOderByRow", the name registered for it here. Only the shield has a check of
 * its loaded values.
 */
#include "game/projectiles/ProjectileTypes.h"

#include <string>

#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "game/monsters/Seld.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/BulletBase.h"
#include "game/projectiles/BulletMove.h"
#include "game/projectiles/BulletStyle.h"
#include "game/projectiles/EffectDame.h"

namespace game {

void RegisterProjectileTypes(engine::TypeRegistry& types) {
    // The numbers repeat the enumerators in BulletStyle.h, and the style names repeat those
    // StyleName returns, so a new style has to be added in all three places.
    types.Enum<Style>("Style", {{"Basic", 0}, {"Link", 1}, {"Canon", 2}, {"Laze", 3}});
    types.Enum<StateBullet>("StateBullet", {{"None", 0}, {"Active", 1}, {"Advanture", 2}});

    types.Component<BulletBase>("BulletBase")
        .Field("softExplosion", &BulletBase::softExplosion)
        .Field("missleSoft", &BulletBase::missleSoft)
        .Field("image", &BulletBase::image)
        .Field("style", &BulletBase::style)
        .Field("state", &BulletBase::state)
        .Field("oderDelta", &BulletBase::oderDelta)
        .Field("speed", &BulletBase::speed)
        .Field("expoPosition", &BulletBase::expoPosition)
        .Field("huong", &BulletBase::huong)
        .Field("damage", &BulletBase::damage)
        .Field("row", &BulletBase::row)
        .Field("limitY", &BulletBase::limitY)
        .Field("isBack", &BulletBase::isBack)
        .Method("SetRowOder", &BulletBase::SetRowOder)
        .Method("Telepot", &BulletBase::Telepot);

    // Unlike in BulletBase, huong and row are left out, being private here: the direction keeps
    // its default (1, 0), and the row arrives at run time through SetRow or SetOderByRow.
    types.Component<BulletMove>("BulletMove")
        .Field("softExplosion", &BulletMove::softExplosion)
        .Field("missleSoft", &BulletMove::missleSoft)
        .Field("image", &BulletMove::image)
        .Field("style", &BulletMove::style)
        .Field("state", &BulletMove::state)
        .Field("oderDelta", &BulletMove::oderDelta)
        .Field("speed", &BulletMove::speed)
        .Field("expoPosition", &BulletMove::expoPosition)
        .Method("SetOderByRow", &BulletMove::SetOderByRow);

    // The content name "auto" leads to the member autoDestroy, since auto is a C++ keyword and
    // cannot name a member. The other names match their members.
    types.Component<BulletAutoDestroy>("BulletAutoDestroy")
        .Field("minOderRow1", &BulletAutoDestroy::minOderRow1)
        .Field("minOderRow2", &BulletAutoDestroy::minOderRow2)
        .Field("minOderRow3", &BulletAutoDestroy::minOderRow3)
        .Field("minOderRow4", &BulletAutoDestroy::minOderRow4)
        .Field("minOderRow5", &BulletAutoDestroy::minOderRow5)
        .Field("addOderByType", &BulletAutoDestroy::addOderByType)
        .Field("hasTakenDame", &BulletAutoDestroy::hasTakenDame)
        .Field("type", &BulletAutoDestroy::type)
        .Field("damage", &BulletAutoDestroy::damage)
        .Field("auto", &BulletAutoDestroy::autoDestroy)
        .Field("time", &BulletAutoDestroy::time)
        .Field("row", &BulletAutoDestroy::row)
        .Method("SetRowOder", &BulletAutoDestroy::SetRowOder)
        .Method("SetDamage", &BulletAutoDestroy::SetDamage);

    // `value` is not content: a shield starts whole, at maxValue.
    types.Component<Seld>("Seld")
        .Field("pecentSeld", &Seld::pecentSeld)
        .Field("seldSlot", &Seld::seldSlot)
        .Field("seldCraftAttackment", &Seld::seldCraftAttackment)
        .Field("skeletonRenderer", &Seld::skeletonRenderer)
        .Field("skeletonAnimation", &Seld::skeletonAnimation)
        .Field("maxValue", &Seld::maxValue)
        .Field("isDestroy", &Seld::isDestroy)
        .Field("updated", &Seld::updated)
        .AfterLoad([](Seld& shield, engine::LoadContext& ctx) {
            // Exactly four names pass: a list of three and a list of five both reach Fail, and the
            // message carries the count found.
            if (shield.seldCraftAttackment.size() != 4) {
                ctx.Fail(
                    "Seld needs four picture names in seldCraftAttackment (worn to 75 %, 50 %, "
                    "25 % and below), found " +
                    std::to_string(shield.seldCraftAttackment.size()));
            }
        })
        .Method("TakenDamage", &Seld::TakenDamage)
        .Method("UpdateSeld", &Seld::UpdateSeld);

    // Bullet gets fields only, so it has no method registered by name.
    types.Component<Bullet>("Bullet")
        .Field("ExploEffect", &Bullet::ExploEffect)
        .Field("damage", &Bullet::damage);

    // The setters of EffectDame are not registered; its three fields are reached directly.
    types.Component<EffectDame>("EffectDame")
        .Field("damage", &EffectDame::damage)
        .Field("row", &EffectDame::row)
        .Field("col", &EffectDame::col);
}

}  // namespace game
