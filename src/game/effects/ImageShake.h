#pragma once

#include "engine/core/Component.h"

namespace game {

// Shakes a picture now and then: fires "shake" on its animator, then again every 2 to 6 whole
// seconds.
class ImageShake : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Routine ShakeIE();
};

}  // namespace game
