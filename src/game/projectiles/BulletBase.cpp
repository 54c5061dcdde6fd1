/*
 * Moves a projectile a step per frame and turns its contacts into impact objects. Start makes it
 * active, Update then carries it along huong, and OnTriggerEnter2D drops contacts outside the
 * monsters' layer or the projectile's row before the style decides the rest. Impacts come from
 * MakeImpact, which passes on the row; the caller adds the damage, except for Canon, and then
 * removes the projectile. Where no impact can be made, the projectile stays in play.
 */
#include "game/projectiles/BulletBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/content/LayerNames.h"
#include "game/grid/BaseOder.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/projectiles/MonsterPart.h"

namespace game {

namespace {

// A negative index means the world has no such layer; then nothing counts as a monster.
bool BulletTouchesMonster(const engine::World& world, const engine::GameObject& touched) {
    const int monsters = world.layers().Find(kZombiesLayer);
    return monsters >= 0 && touched.layer() == monsters;
}

// The row is read from the BaseOder on the touched object itself, so an object without one never
// matches and the projectile passes it.
bool BulletSameRow(const engine::GameObject& touched, int32_t row) {
    const auto* oder = touched.GetComponent<BaseOder>();
    return oder != nullptr && oder->Row() == row;
}

}  // namespace

void BulletBase::SetRow(int32_t value) {
    row = value;
    if (!image) {
        return;
    }
    if (auto* oder = gameObject().GetComponent<BaseOder>()) {
        oder->SetBulletOderByRow(value);
    }
}

void BulletBase::SetRowOder(int _row) {
    SetRow(_row);
}

// Only the Link style tests limitY in Update; Basic and Canon would just keep moving down.
void BulletBase::Telepot(float limitY_) {
    isBack = true;
    limitY = limitY_;
    huong = {0.0f, -1.0f};
}

void BulletBase::Start() {
    state = StateBullet::Active;
}

void BulletBase::Update() {
    if (style == Style::Laze || state != StateBullet::Active) {
        return;
    }
    // huong is not normalised, so its length scales the speed: with speed 5, a frame of 0.02 s and
    // huong (1, 0) the step is 0.1 units.
    const float step = speed * world().time().deltaTime();
    engine::Transform& self = transform();
    self.SetPosition(self.position() + engine::Vec3(huong.x * step, huong.y * step, 0.0f));
    // Tested after the move, so the impact appears where the step ended, slightly below limitY.
    if (style == Style::Link && isBack && self.position().y < limitY) {
        ExpoWhenNoColli();
    }
}

void BulletBase::OnTriggerEnter2D(engine::Collider2D& other) {
    // A projectile that has gone reacts to nothing more, even within the same frame.
    if (gameObject().destroying() || style == Style::Laze) {
        return;
    }
    engine::GameObject& touched = other.gameObject();
    if (!BulletTouchesMonster(world(), touched) || !BulletSameRow(touched, row)) {
        return;
    }
    switch (style) {
        case Style::Canon:
            // The impact keeps its template's damage; the projectile flies on.
            if (expoPosition && MakeImpact(expoPosition->transform().position()) != nullptr) {
                TraceHit(touched);
            }
            break;
        case Style::Link: {
            // A part of a monster explodes the projectile at the height of the monster itself.
            const engine::GameObject* height = &touched;
            if (IsMonsterPart(touched)) {
                if (const engine::GameObject* root = MonsterRootOf(touched)) {
                    height = root;
                }
            }
            // Keeps the projectile's x and takes only the height from the monster: a projectile at
            // (3, 1.2) touching a part whose root stands at y 1.0 explodes at (3, 1.0). The move
            // happens even if no impact can be made.
            const engine::Vec3 at(transform().position().x, height->transform().position().y, 0.0f);
            transform().SetPosition(at);
            if (engine::GameObject* impact = MakeImpact(at)) {
                HandDamage(*impact);
                TraceHit(touched);
                Remove("hit");
            }
            break;
        }
        case Style::Basic:
            if (!expoPosition) {
                return;
            }
            if (engine::GameObject* impact = MakeImpact(expoPosition->transform().position())) {
                HandDamage(*impact);
                TraceHit(touched);
                Remove("hit");
            }
            break;
        case Style::Laze:
            break;
    }
}

void BulletBase::ExpoWhenNoColli() {
    engine::GameObject* impact = MakeImpact(transform().position());
    if (impact == nullptr) {
        return;
    }
    // Sent by name, so whichever component of the impact receives "SetDamage" gets the value;
    // HandDamage instead writes to BulletAutoDestroy alone and does nothing without it.
    world().SendMessage(*impact, "SetDamage", damage, engine::SendMode::RequireReceiver);
    Remove("drop");
}

engine::GameObject* BulletBase::MakeImpact(engine::Vec3 at) {
    if (!softExplosion || !softExplosion->root) {
        return nullptr;
    }
    engine::World& w = world();
    engine::GameObject& impact = w.Instantiate(*softExplosion->root, at);
    // Sent here so that every impact knows its row, whichever style made it.
    w.SendMessage(impact, "SetRowOder", row, engine::SendMode::RequireReceiver);
    return &impact;
}

void BulletBase::HandDamage(engine::GameObject& impact) const {
    if (auto* effect = impact.GetComponent<BulletAutoDestroy>()) {
        effect->damage = damage;
    }
}

void BulletBase::Remove(const char* reason) {
    engine::World& w = world();
    // The trace below still reads the object's name after this call, and the destroying() test in
    // OnTriggerEnter2D turns away contacts that arrive before the object is gone.
    w.Destroy(gameObject());
    if (engine::Trace& trace = w.trace(); trace.enabled()) {
        trace.Emit("projectile_gone", {{"name", gameObject().name()},
                                       {"style", StyleName(style)},
                                       {"row", row},
                                       {"reason", reason}});
    }
}

void BulletBase::TraceHit(const engine::GameObject& touched) const {
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("projectile_hit", {{"name", gameObject().name()},
                                      {"style", StyleName(style)},
                                      {"row", row},
                                      {"target", touched.name()}});
    }
}

}  // namespace game
