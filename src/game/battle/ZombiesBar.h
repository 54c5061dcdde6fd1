#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The wave-progress bar: the share of the wave still to come, as a fill and a marker.
class ZombiesBar : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Bar;  // an Image whose fill amount shows the share
    engine::Ref<engine::GameObject> Dot;  // a marker moved along the bar
    float maxX = 320.0f;                  // length of the bar in the marker's local units
    float maxTime = 600.0f;
    float curTime = 0.0f;
    bool start = false;

    void Start() override;
    void Init(float _maxTime);
    void updateTime(float subTime);

  private:
    void UpdateBar(float pecent);
};

}  // namespace game
