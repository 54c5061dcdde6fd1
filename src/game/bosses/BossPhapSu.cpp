/*
 * Throws fireballs at plants in its row until its mana is full, then spends the mana on a chain of
 * effects made through BossServices. MakeAttack picks one of the two, and HoldAttack times the
 * attack while CreateFireBall or CreateFireMagic runs beside it. ReloadSkill empties the mana and
 * starts TestAddMana, which adds a point at a time until FillMana sets fullMana again.
 */
#include "game/bosses/BossPhapSu.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/monsters/MonterAttack.h"
#include "game/monsters/Movement.h"
#include "game/projectiles/Bullet.h"
#include "game/services/BossServices.h"

namespace game {

namespace {

constexpr float kBossPhapSuHoldChange = -0.1f;
constexpr size_t kBossPhapSuFireBall = 0;
constexpr size_t kBossPhapSuFireMagic = 1;

}  // namespace

void BossPhapSu::Start() {
    StartRoutine(SaveBossPhapSuIE(kRegisterDelay));
}

void BossPhapSu::SetWalk() {
    StartRoutine(SetWalkIE());
}

bool BossPhapSu::FindTarget() {
    return PlantInReach(RayStart, RayEnd);
}

void BossPhapSu::MakeAttack() {
    skill = fullMana ? 1 : 0;
    if (skill == 1) {
        HoldAttack(kBossPhapSuFireMagic, kBossPhapSuHoldChange);
        StartRoutine(CreateFireMagic(0.0f));
    } else {
        HoldAttack(kBossPhapSuFireBall, kBossPhapSuHoldChange);
        // HoldAttack must come first because it sets timeAtkAnimation: a 1.1 s animation holds 1.0
        // s, and with pecentEffect 0.5 the ball leaves after 0.5 s.
        StartRoutine(CreateFireBall(timeAtkAnimation * pecentEffect));
    }
}

void BossPhapSu::AttackEnded() {
    if (skill == 1) {
        ReloadSkill();
    }
}

engine::Routine BossPhapSu::CreateFireMagic(float delay) {
    co_await engine::Wait(delay);
    if (BossServices* battle = BossServices::OfBattle()) {
        battle->CreateEffectAll(FireMagicPr, damage);
    }
    // The attack's end may have reset the counter meanwhile; the chain then runs on to the
    // end again.
    if (countSkill < kFireMagicChainEnd) {
        // From a counter of 0 and an end of 3, the effect would be made four times, at 0, 1, 2 and
        // 3.
        ++countSkill;
        StartRoutine(CreateFireMagic(kFireMagicInterval));
    } else {
        ReloadSkill();
    }
}

engine::Routine BossPhapSu::CreateFireBall(float delay) {
    co_await engine::Wait(delay);
    if (!FireBallPr || !FireBallPr->root || !FireBallPoint) {
        co_return;
    }
    engine::World& w = world();
    // Read after the wait, so the ball starts where the point is now.
    const engine::Vec3 at = FireBallPoint->transform().position();
    engine::GameObject& fireball = w.Instantiate(*FireBallPr->root, at);
    const int row = Row();
    if (auto* attack = fireball.GetComponent<MonterAttack>()) {
        attack->SetRow(row);
        attack->SetRowOder(row);
    }
    if (auto* bullet = fireball.GetComponent<Bullet>()) {
        bullet->damage = damage;
    }
    const float floor = transform().position().y;
    if (auto* movement = fireball.GetComponent<Movement>()) {
        movement->minY = floor;
    }
    if (w.trace().enabled()) {
        w.trace().Emit("fireball", {{"name", gameObject().name()},
                                    {"row", row},
                                    {"damage", damage},
                                    {"x", at.x},
                                    {"y", at.y},
                                    {"minY", floor}});
    }
}

void BossPhapSu::ReloadSkill() {
    // The attack's end and the chain's end both call this. The first sets skill to 0, so the
    // second returns here and starts no second refill beside the first.
    if (skill != 1) {
        return;
    }
    mana = 0;
    fullMana = false;
    skill = 0;
    countSkill = 0;
    StartRoutine(TestAddMana(kManaInterval));
}

engine::Routine BossPhapSu::TestAddMana(float delay) {
    co_await engine::Wait(delay);
    // AddMana may have filled the mana during the wait; the refill then ends here.
    if (fullMana) {
        co_return;
    }
    FillMana(1);
    StartRoutine(TestAddMana(delay));
}

void BossPhapSu::AddMana(int more) {
    if (fullMana) {
        return;
    }
    FillMana(more);
}

void BossPhapSu::FillMana(int more) {
    mana += more;
    // Full means going over the maximum: with maxMana 10, the tenth single point from 0 leaves
    // mana at 10 and not full, and the eleventh is cut back to 10 and sets fullMana.
    if (mana > maxMana) {
        mana = maxMana;
        fullMana = true;
        engine::World& w = world();
        if (w.trace().enabled()) {
            w.trace().Emit("mana_full", {{"name", gameObject().name()}, {"mana", mana}});
        }
    }
}

engine::Routine BossPhapSu::SaveBossPhapSuIE(float delay) {
    co_await engine::Wait(delay);
    if (BossServices* battle = BossServices::OfBattle()) {
        battle->SaveBossPhapSu(gameObject());
    }
}

}  // namespace game
