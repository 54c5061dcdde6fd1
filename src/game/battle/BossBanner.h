#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"

namespace engine {
class GameObject;
}

namespace game {

// The head-up display's boss watch: when a boss joins the wave it shows a banner for a while,
// and while a boss lives a health bar follows its hit points. Reads the wave's list of the battle
// controller and the boss's health; changes nothing in the battle.
class BossBanner final : public engine::Component {
  public:
    // Set with the scene.
    engine::Ref<engine::GameObject> banner;     // shown for bannerTime at a boss's arrival
    engine::Ref<engine::GameObject> healthBar;  // shown while a boss lives
    engine::Ref<engine::Image> healthFill;      // its fill amount: hit points left / full
    float bannerTime = 3.0f;                    // seconds of game time

    void Start() override;
    void Update() override;

  private:
    void LookForArrivals();
    void FollowHealth();
    void ShowBanner(engine::GameObject& boss);

    std::vector<engine::Ref<engine::GameObject>> seen_;  // bosses already announced
    engine::Ref<engine::GameObject> followed_;           // the boss the bar shows
    float bannerLeft_ = 0.0f;
};

}  // namespace game
