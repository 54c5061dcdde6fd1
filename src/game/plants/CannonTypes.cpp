/*
 * Describes CannonSoul to the type registry: its base, its fields and the two methods that can be
 * found by name. A check after loading turns down a cannon whose list of animation names is too
 * short.
 */
#include "game/plants/CannonTypes.h"

#include <string>

#include "engine/data/Reflect.h"
#include "game/plants/BasePlant.h"
#include "game/plants/CannonSoul.h"

namespace game {

// Each string is the registered name and is separate from the C++ member name, so a member can be
// renamed in code while its string stays the same.
void RegisterCannonTypes(engine::TypeRegistry& types) {
    types.Component<CannonSoul>("CannonSoul")
        .Base<BasePlant>()
        .Field("BulletPrefab", &CannonSoul::BulletPrefab)
        .Field("softMuzzle", &CannonSoul::softMuzzle)
        .Field("reloadEffect", &CannonSoul::reloadEffect)
        .Field("state", &CannonSoul::state)
        .Field("timeAttack", &CannonSoul::timeAttack)
        .Field("timeSuper", &CannonSoul::timeSuper)
        .Field("deltaSupper", &CannonSoul::deltaSupper)
        .Field("timeReloadSuper", &CannonSoul::timeReloadSuper)
        .Field("timeBullet", &CannonSoul::timeBullet)
        .Field("check", &CannonSoul::check)
        .Field("reloaded", &CannonSoul::reloaded)
        // The attack timing comes from the attack animation, and the shot ends in the pose.
        .AfterLoad([](CannonSoul& cannon, engine::LoadContext& ctx) {
            // CannonSoul uses indexes 0, 1 and 2, so a list of two names fails here. Play would
            // otherwise skip the spent pose without any message.
            if (cannon.animState.size() < 3) {
                ctx.Fail(
                    "a cannon needs its idle, attack and after-shot animation names in "
                    "animState, found " +
                    std::to_string(cannon.animState.size()));
            }
        })
        .Method("StateIDLE", &CannonSoul::StateIDLE)
        .Method("ReloadCanon", &CannonSoul::ReloadCanon);
}

}  // namespace game
