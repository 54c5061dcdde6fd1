/*
 * Binds name strings to the members of the plant base, the health component and the plant kinds,
 * so that content can set fields and messages can reach methods by name. A shooter kind is put
 * together from shared pieces: a head of common fields, then its own, then a tail with the timing
 * fields, the load check and the message receivers. Two small conversions let members declared in
 * ShooterPlant be registered as members of the kind. The calls chain on one builder per type, so
 * their order is the order in which the names are added.
 */
#include "game/plants/PlantTypes.h"

#include <string>

#include "engine/data/Reflect.h"
#include "game/plants/ArcherFlower.h"
#include "game/plants/BasePlant.h"
#include "game/plants/BazokaSprout.h"
#include "game/plants/BellDualGunner.h"
#include "game/plants/BellFlower.h"
#include "game/plants/BladeLeaf.h"
#include "game/plants/BlueRoseGunner.h"
#include "game/plants/BowGunFlower.h"
#include "game/plants/DefFlower.h"
#include "game/plants/HealPlants.h"
#include "game/plants/PosionDefFlower.h"
#include "game/plants/RoseGunner.h"
#include "game/plants/ShooterPlant.h"
#include "game/plants/SunShine.h"

namespace game {

namespace {

// The attack timing is read from the attack animation, so a plant needs at least the idle and
// the attack names.
template <class Plant>
void PlantTypesCheckAnimations(Plant& plant, engine::LoadContext& ctx) {
    // Without this, a list with a single name would load, and PlantAttackSeconds, which returns 0
    // for an index past the list, could give the plant an attack of no length. It counts names
    // only: whether the figure has animations so named is not checked here.
    if (plant.animState.size() < 2) {
        ctx.Fail("a plant needs its idle and attack animation names in animState, found " +
                 std::to_string(plant.animState.size()));
    }
}

// A field of the shooters' shared base, as a field of one kind.
template <class Kind, class M>
M Kind::*PlantTypesShooterField(M ShooterPlant::*member) {
    // Even when written through the kind, a pointer to an inherited member has the base's type, M
    // ShooterPlant::*, while the builder works on Kind. C++ converts a base member pointer to a
    // derived one implicitly, so the return does the work, and a Kind not derived from
    // ShooterPlant fails to compile. Callers name Kind; M is deduced from the argument.
    return member;
}

// An operation of the shooters' shared base, as one of one kind.
template <class Kind>
auto PlantTypesShooterMethod(void (ShooterPlant::*method)()) -> void (Kind::*)() {
    // The same conversion for methods, limited to those that take and return nothing. A virtual
    // method still runs the kind's override when called through the converted pointer.
    return method;
}

// The fields every shooter has first: projectile, muzzle flash and state.
template <class Kind>
engine::TypeBuilder<Kind>& PlantTypesShooterHead(engine::TypeBuilder<Kind>& kind) {
    // The builder comes back to the caller, so a kind can chain its own fields between this head
    // and the tail. A kind that lacks one of these three, or puts a field among them, has to write
    // them out itself.
    return kind.Field("BulletPrefab", PlantTypesShooterField<Kind>(&ShooterPlant::BulletPrefab))
        .Field("softMuzzle", PlantTypesShooterField<Kind>(&ShooterPlant::softMuzzle))
        .Field("state", PlantTypesShooterField<Kind>(&ShooterPlant::state));
}

// The cycle's timing fields every shooter has after its own, then its receivers.
template <class Kind>
engine::TypeBuilder<Kind>& PlantTypesShooterTail(engine::TypeBuilder<Kind>& kind) {
    // The strings "DeadthState" and "RebonState" are the messages HealPlants sends on death and
    // rebirth, so their spelling must stay the same on both sides. The load check is instantiated
    // per kind because it takes the concrete plant type.
    return kind.Field("timeAttack", PlantTypesShooterField<Kind>(&ShooterPlant::timeAttack))
        .Field("timeSuper", PlantTypesShooterField<Kind>(&ShooterPlant::timeSuper))
        .Field("deltaSupper", PlantTypesShooterField<Kind>(&ShooterPlant::deltaSupper))
        .Field("timeReloadSuper", PlantTypesShooterField<Kind>(&ShooterPlant::timeReloadSuper))
        .Field("timeBullet", PlantTypesShooterField<Kind>(&ShooterPlant::timeBullet))
        .Field("check", PlantTypesShooterField<Kind>(&ShooterPlant::check))
        .AfterLoad(PlantTypesCheckAnimations<Kind>)
        .Method("StateIDLE", PlantTypesShooterMethod<Kind>(&ShooterPlant::StateIDLE))
        .Method("DeadthState", PlantTypesShooterMethod<Kind>(&ShooterPlant::DeadthState))
        .Method("RebonState", PlantTypesShooterMethod<Kind>(&ShooterPlant::RebonState));
}

// A shooter whose fields are exactly the shared ones.
template <class Kind>
void PlantTypesRegisterShooter(engine::TypeRegistry& types, const char* name) {
    // Kept in a named variable because the head and tail helpers take the builder by non-const
    // reference, which a temporary could not bind to.
    auto kind = types.Component<Kind>(name);
    kind.template Base<BasePlant>();
    PlantTypesShooterTail(PlantTypesShooterHead(kind));
}

}  // namespace

// The quoted names are what content refers to, independent of the C++ identifiers: renaming a
// member leaves content working as long as its string stays, while changing a string breaks the
// content that uses it.
void RegisterPlantTypes(engine::TypeRegistry& types) {
    // The numbers are written out rather than taken from the enumerators, so a change to
    // BasePlant::State has to be repeated here.
    types.Enum<BasePlant::State>("BasePlant.State",
                                 {{"None", 0}, {"Active", 1}, {"Shooting", 2}, {"Death", 3}});

    // The kinds below do not list these fields again; they refer to this type through
    // Base<BasePlant>().
    types.Component<BasePlant>("BasePlant")
        .Field("animState", &BasePlant::animState)
        .Field("anim", &BasePlant::anim)
        .Field("damagePerShoot", &BasePlant::damagePerShoot)
        .Field("timeReload", &BasePlant::timeReload)
        .Field("start", &BasePlant::start)
        .Field("end", &BasePlant::end)
        .Field("timer", &BasePlant::timer)
        .Field("timeReloadBase", &BasePlant::timeReloadBase)
        .Field("damagePerShootBase", &BasePlant::damagePerShootBase)
        .Field("cell", &BasePlant::cell)
        .Field("plantData", &BasePlant::plantData)
        .Method("BuffDamageValue", &BasePlant::BuffDamageValue)
        .Method("DefaultDamageValue", &BasePlant::DefaultDamageValue)
        .Method("BuffSpeedValue", &BasePlant::BuffSpeedValue)
        .Method("DefaultSpeedValue", &BasePlant::DefaultSpeedValue)
        .Method("SetOder", &BasePlant::SetOder);

    // The handles attackTime and speedTime are public but left out, since they refer to buff
    // routines started during play.
    types.Component<HealPlants>("HealPlants")
        .Field("shell", &HealPlants::shell)
        .Field("ring", &HealPlants::ring)
        .Field("deadEffect", &HealPlants::deadEffect)
        .Field("rebonEffect", &HealPlants::rebonEffect)
        .Field("powerEffect", &HealPlants::powerEffect)
        .Field("speedEffect", &HealPlants::speedEffect)
        .Field("basicHealth", &HealPlants::basicHealth)
        .Field("currentHealth", &HealPlants::currentHealth)
        .Field("basicSeld", &HealPlants::basicSeld)
        .Field("currentSeld", &HealPlants::currentSeld)
        .Field("isDead", &HealPlants::isDead)
        .Field("damaged", &HealPlants::damaged)
        .Field("hasSeld", &HealPlants::hasSeld)
        .Field("hasRebon", &HealPlants::hasRebon)
        .Field("timeSpeed", &HealPlants::timeSpeed)
        .Field("timePower", &HealPlants::timePower)
        .Method("TakenDamage", &HealPlants::TakenDamage)
        .Method("ReloadSeld", &HealPlants::ReloadSeld)
        .Method("CreateRingRebon", &HealPlants::CreateRingRebon)
        .Method("BuffPower", &HealPlants::BuffPower)
        .Method("BuffSpeed", &HealPlants::BuffSpeed);

    // These kinds add no registered field of their own. One that gains such a field needs the
    // longer form used below, with the field between head and tail.
    PlantTypesRegisterShooter<ArcherFlower>(types, "ArcherFlower");
    PlantTypesRegisterShooter<BazokaSprout>(types, "BazokaSprout");
    PlantTypesRegisterShooter<BellFlower>(types, "BellFlower");
    PlantTypesRegisterShooter<BowGunFlower>(types, "BowGunFlower");
    PlantTypesRegisterShooter<DefFlower>(types, "DefFlower");
    PlantTypesRegisterShooter<RoseGunner>(types, "RoseGunner");
    PlantTypesRegisterShooter<BlueRoseGunner>(types, "BlueRoseGunner");
    {
        auto kind = types.Component<BellDualGunner>("BellDualGunner");
        // The resulting order is BulletPrefab, softMuzzle, state, shoot1, shoot2, then timeAttack
        // and the rest of the tail.
        PlantTypesShooterHead(kind.Base<BasePlant>())
            .Field("shoot1", &BellDualGunner::shoot1)
            .Field("shoot2", &BellDualGunner::shoot2);
        PlantTypesShooterTail(kind);
    }
    {
        // No muzzle flash: two blades instead.
        auto kind = types.Component<BladeLeaf>("BladeLeaf");
        // The shared head would also register softMuzzle, so the fields are spelled out here.
        kind.Base<BasePlant>()
            .Field("BulletPrefab", PlantTypesShooterField<BladeLeaf>(&ShooterPlant::BulletPrefab))
            .Field("BulletPrefabUp", &BladeLeaf::BulletPrefabUp)
            .Field("state", PlantTypesShooterField<BladeLeaf>(&ShooterPlant::state));
        PlantTypesShooterTail(kind);
    }
    {
        // Expo stands between softMuzzle and state, which the shared head adds in one go, so this
        // kind also lists them by hand.
        auto kind = types.Component<PosionDefFlower>("PosionDefFlower");
        kind.Base<BasePlant>()
            .Field("BulletPrefab",
                   PlantTypesShooterField<PosionDefFlower>(&ShooterPlant::BulletPrefab))
            .Field("softMuzzle", PlantTypesShooterField<PosionDefFlower>(&ShooterPlant::softMuzzle))
            .Field("Expo", &PosionDefFlower::Expo)
            .Field("state", PlantTypesShooterField<PosionDefFlower>(&ShooterPlant::state));
        // Found overwrites target at each successful search, so a value set by content lasts only
        // until the first one.
        PlantTypesShooterTail(kind).Field("target", &PosionDefFlower::target);
    }

    // Bound directly to SunShine's members, without the shooter helpers: it has timeBulletPecent
    // and registers none of the super state's fields. It shares the load check and the three
    // message names, so death and rebirth reach it in the same way.
    types.Component<SunShine>("SunShine")
        .Base<BasePlant>()
        .Field("sunPrefab", &SunShine::sunPrefab)
        .Field("state", &SunShine::state)
        .Field("effect", &SunShine::effect)
        .Field("timeAttack", &SunShine::timeAttack)
        .Field("timeBulletPecent", &SunShine::timeBulletPecent)
        .Field("timeBullet", &SunShine::timeBullet)
        .Field("check", &SunShine::check)
        .AfterLoad(PlantTypesCheckAnimations<SunShine>)
        .Method("StateIDLE", &SunShine::StateIDLE)
        .Method("DeadthState", &SunShine::DeadthState)
        .Method("RebonState", &SunShine::RebonState);
}

}  // namespace game
