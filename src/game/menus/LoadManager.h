#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The loading screen: fills its bar in eleven steps of 0.5 s, waits 2 s more and opens the home
// scene "Menu". The steps follow no real loading work; the screen lasts 7.5 s.
class LoadManager : public engine::Component {
  public:
    static engine::Ref<LoadManager> instance;

    engine::Ref<engine::GameObject> Bar;  // carries the image whose fill shows the progress
    float time = 0.0f;                    // the current fill

    void Awake() override;
    void Start() override;

  private:
    engine::Routine LoadIE();
};

}  // namespace game
