#include "game/monsters/Movement.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

namespace {

constexpr float kGravityFramesPerSecond = 60.0f;

}  // namespace

void Movement::SetIsMove(bool value) {
    isMove = value;
    speed = value ? basicSpeed : 0.0f;
}

void Movement::SetBasicSpeed(float value) {
    basicSpeed = value;
    speed = value;
}

void Movement::TranslateSelf(engine::Vec2 displacement) {
    engine::Transform& own = transform();
    const float radians = own.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const engine::Vec3 world{displacement.x * c - displacement.y * s,
                             displacement.x * s + displacement.y * c, 0.0f};
    own.SetPosition(own.position() + world);
}

void Movement::Update() {
    const float dt = world().time().deltaTime();
    if (isMove) {
        if (style == Style::Bullet) {
            // Gravity acts per second of game time, so the arc is the same at any frame rate
            // and stands still while the game is paused. The authored value is a loss of
            // velocity per 1/60 s, the arc it has always drawn at 60 frames a second. The
            // step is exact for a constant pull: the displacement includes the half of the
            // velocity lost during the frame.
            const float pull = gravity * kGravityFramesPerSecond;
            TranslateSelf(engine::Vec2{velocity.x, velocity.y - 0.5f * pull * dt} * (speed * dt));
            velocity.y -= pull * dt;
        } else {
            TranslateSelf(velocity * (speed * dt));
        }
    }
    if (style == Style::Bullet && transform().position().y < minY && !gameObject().destroying()) {
        world().Destroy(gameObject());
    }
}

}  // namespace game
