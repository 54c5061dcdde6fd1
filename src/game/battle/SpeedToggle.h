#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Text.h"

namespace engine {
class GameObject;
}

namespace game {

// The battle's speed button: each press switches the game between normal speed and fastScale
// through the world's time scale. It never fights the pause and the result panels: while the time
// scale is 0 a press does nothing, and whatever sets the scale back to 1 (Continue) is shown as
// normal speed. Leaving the scene at fast speed leaves normal speed behind.
class SpeedToggle final : public engine::Component {
  public:
    // Set with the scene.
    engine::Ref<engine::Text> label;             // shows the speed
    engine::Ref<engine::GameObject> pausedLook;  // shown while the game stands still
    float fastScale = 2.0f;
    // Texts of the two speeds: the stored translations of the keys, else the authored texts.
    std::string normalKey = "Speed Normal";
    std::string fastKey = "Speed Fast";
    std::string normalText = "1x";
    std::string fastText = "2x";

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The button's action.
    void ToggleSpeed();
    bool Fast() const { return fast_; }

  private:
    void ShowSpeed();

    bool fast_ = false;  // the speed shown; kept while the game stands still
};

}  // namespace game
