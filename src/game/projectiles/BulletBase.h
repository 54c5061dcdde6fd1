#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "game/projectiles/BulletStyle.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// A plant's projectile. It flies in a straight line and, on touching a monster of its own row,
// creates its impact object (softExplosion, carrying BulletAutoDestroy) and hands it its row
// and damage; it never damages a monster itself. How it flies and reacts is its style.
class BulletBase : public engine::Component {
  public:
    engine::TemplateRef softExplosion;           // the impact; carries BulletAutoDestroy
    engine::Ref<engine::GameObject> missleSoft;  // not used by the projectile
    engine::Ref<engine::GameObject> image;       // when set, a new row also re-sorts the pictures
    Style style = Style::Basic;
    StateBullet state = StateBullet::None;
    int32_t oderDelta = 0;                         // not used by the projectile
    float speed = 0.0f;                            // world units per second
    engine::Ref<engine::GameObject> expoPosition;  // where Basic and Canon impacts appear
    engine::Vec2 huong{1.0f, 0.0f};                // direction of flight
    int32_t damage = 10;                           // handed to the impact
    int32_t row = 0;
    float limitY = 0.0f;  // after Telepot: a falling Link projectile explodes below this height
    bool isBack = false;  // falling after Telepot

    int32_t Damage() const { return damage; }
    void SetDamage(int32_t value) { damage = value; }
    int32_t Row() const { return row; }
    // Stores the row and, when image is set, sorts the projectile's pictures and particles for
    // it through its own BaseOder.
    void SetRow(int32_t value);

    // Receiver of "SetRowOder".
    void SetRowOder(int _row);
    // Turns the flight straight down; a Link projectile then explodes once below limitY.
    void Telepot(float limitY);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    // The drop explosion: an impact here, given its damage by "SetDamage".
    void ExpoWhenNoColli();
    // A copy of softExplosion at the point, told the row; nullptr without a template.
    engine::GameObject* MakeImpact(engine::Vec3 at);
    // Writes the damage straight into the impact's BulletAutoDestroy.
    void HandDamage(engine::GameObject& impact) const;
    void Remove(const char* reason);
    void TraceHit(const engine::GameObject& touched) const;
};

}  // namespace game
