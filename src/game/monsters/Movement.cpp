#include "game/monsters/Movement.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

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
        TranslateSelf(velocity * (speed * dt));
        // A per-frame step, not per second: the arc's shape follows the frame rate, and it keeps
        // bending while the game is paused.
        if (style == Style::Bullet) {
            velocity.y -= gravity;
        }
    }
    if (style == Style::Bullet && transform().position().y < minY && !gameObject().destroying()) {
        world().Destroy(gameObject());
    }
}

}  // namespace game
