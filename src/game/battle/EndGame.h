#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

// The trigger at the left end of the rows: a monster that touches it is removed and the battle
// is lost.
class EndGame : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
