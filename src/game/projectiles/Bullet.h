#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"

namespace engine {
class Collider2D;
}

namespace game {

// The mage boss's fireball, the one projectile that flies at plants. The MonterAttack on the
// same object holds its row; its Movement carries it and removes it below the mage's height.
// On touching a plant of its row it leaves an explosion that hurts the plants there, and goes.
class Bullet : public engine::Component {
  public:
    engine::TemplateRef ExploEffect;  // the explosion; carries MonterAttack
    int32_t damage = 0;               // handed to the explosion

    int32_t Damage() const { return damage; }
    void SetDamage(int32_t value) { damage = value; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
