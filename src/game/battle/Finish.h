#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The exit scene: an interstitial ad is asked for, and the game quits 2 s later.
class Finish : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Routine QuitIE();
};

}  // namespace game
