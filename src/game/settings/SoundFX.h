#pragma once

#include "engine/core/Component.h"

namespace game {

// On a short-lived effect object with its own audio source: keeps that source silent from the
// object's first frame when sound effects are switched off.
class SoundFX : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
