/*
 * Flies a projectile straight on and swaps it for an impact at its first contact with the
 * monsters' layer. A row arrives through SetRow or SetOderByRow, is passed on to the trail, and is
 * handed to the impact at the hit. Start must run before Update moves anything.
 */
#include "game/projectiles/BulletMove.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/LayerNames.h"

namespace game {

void BulletMove::SetRow(int32_t value) {
    row = value;
    // The row is stored before this test, so a trail whose message leads back here still updates
    // it, but the flag stops the two from calling each other without end.
    if (!missleSoft || tellingRow_) {
        return;
    }
    tellingRow_ = true;
    world().SendMessage(*missleSoft, "SetOderByRow", value, engine::SendMode::DontRequireReceiver);
    tellingRow_ = false;
}

void BulletMove::SetOderByRow(int _row) {
    SetRow(_row);
    // Guards the index into the five entries of kPictureOrders. Row 2 with an oderDelta of 3 sorts
    // the picture at 15 + 3 = 18.
    if (_row < 0 || _row > 4 || !image) {
        return;
    }
    if (auto* picture = image->GetComponent<engine::SpriteRenderer>()) {
        picture->sortingOrder = kPictureOrders[_row] + oderDelta;
    }
}

void BulletMove::Start() {
    state = StateBullet::Active;
}

void BulletMove::Update() {
    // Other styles stand still, yet OnTriggerEnter2D does not look at the style and still reacts
    // for them.
    if (style != Style::Basic || state != StateBullet::Active) {
        return;
    }
    const float step = speed * world().time().deltaTime();
    engine::Transform& self = transform();
    self.SetPosition(self.position() + engine::Vec3(huong.x * step, huong.y * step, 0.0f));
}

void BulletMove::OnTriggerEnter2D(engine::Collider2D& other) {
    if (gameObject().destroying()) {
        return;
    }
    engine::World& w = world();
    const int monsters = w.layers().Find(kZombiesLayer);
    if (monsters < 0 || other.gameObject().layer() != monsters) {
        return;
    }
    // Without a template or a place for the impact, the contact is ignored and the projectile
    // flies on.
    if (!softExplosion || !softExplosion->root || !expoPosition) {
        return;
    }
    engine::GameObject& impact =
        w.Instantiate(*softExplosion->root, expoPosition->transform().position());
    w.SendMessage(impact, "SetOderByRow", row, engine::SendMode::DontRequireReceiver);
    w.Destroy(gameObject());
    if (engine::Trace& trace = w.trace(); trace.enabled()) {
        trace.Emit("projectile_hit", {{"name", gameObject().name()},
                                      {"style", StyleName(style)},
                                      {"row", row},
                                      {"target", other.gameObject().name()}});
        trace.Emit("projectile_gone", {{"name", gameObject().name()},
                                       {"style", StyleName(style)},
                                       {"row", row},
                                       {"reason", "hit"}});
    }
}

}  // namespace game
