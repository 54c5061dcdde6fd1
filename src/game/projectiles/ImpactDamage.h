#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Which of a touched object's damage receivers one hit reached.
struct ImpactTargets {
    bool health = false;  // MonterHealth
    bool body = false;    // Body
    bool shield = false;  // Seld

    int count() const { return int{health} + int{body} + int{shield}; }
};

// Hands the damage once to each receiver the object carries, in this order: its MonterHealth,
// its Body, its Seld. An object with none of them takes nothing.
ImpactTargets DamageTouched(engine::GameObject& touched, int damage);

}  // namespace game
