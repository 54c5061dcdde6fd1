#include "game/plants/PosionDefFlower.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Charconv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/Movement.h"
#include "game/plants/PlantShot.h"
#include "game/projectiles/BulletBase.h"
#include "game/projectiles/MonsterPart.h"

namespace game {

namespace {

// How long the projectile flies before it is moved, and how far ahead the monster is aimed at.
constexpr double kPosionDefFlowerFlight = 1.4;
constexpr float kPosionDefFlowerLead = 1.4f;

// The shortest text that reads back as the same float.
std::string PosionDefFlowerNumber(float value) {
    char text[32];
    const auto written = engine::ToChars(text, text + sizeof(text), value);
    return std::string(text, written.ptr);
}

}  // namespace

PosionDefFlower::PosionDefFlower()
    : ShooterPlant({.releaseFactor = 0.5f, .startWait = 0.0, .search = Search::Nearest}) {}

void PosionDefFlower::Found(engine::GameObject& monster) {
    target = &monster;
}

engine::Routine PosionDefFlower::Release() {
    if (!Expo) {
        co_return;
    }
    const engine::Vec3 at = Expo->transform().position();
    const engine::Vec3 spot{at.x, at.y, 0.0f};
    const int row = RowOf(gameObject());
    PlantMakeFlash(*this, softMuzzle, spot, row);
    engine::GameObject* made = PlantMakeProjectile(*this, BulletPrefab, spot, row);
    if (made == nullptr) {
        co_return;
    }
    EmitRelease(row);
    const engine::Ref<engine::GameObject> projectile(made);
    co_await engine::Wait(kPosionDefFlowerFlight);
    // A monster gone by now, or a projectile that already hit, leaves it to fly on.
    if (!target || !projectile) {
        co_return;
    }
    DropOnTarget(*projectile);
}

void PosionDefFlower::DropOnTarget(engine::GameObject& projectile) {
    engine::Log& log = world().log();
    log.Write("Check :" + target->name());
    // A body part, shield or weapon stands for its monster.
    if (IsMonsterPart(*target)) {
        target = MonsterRootOf(*target);
        if (!target) {
            return;
        }
    }
    const auto* movement = target->GetComponent<Movement>();
    const float speed = movement != nullptr ? movement->Speed() : 0.0f;
    const engine::Vec3 aim = target->transform().position();
    const float y = projectile.transform().position().y;
    projectile.transform().SetPosition({aim.x - speed * kPosionDefFlowerLead, y, 0.0f});
    log.Write("Check :" + target->name() + "_" + PosionDefFlowerNumber(aim.y));
    if (auto* bullet = projectile.GetComponent<BulletBase>()) {
        bullet->Telepot(aim.y);
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("poison_drop", {{"row", RowOf(gameObject())},
                                   {"x", aim.x - speed * kPosionDefFlowerLead},
                                   {"limitY", aim.y}});
    }
}

}  // namespace game
