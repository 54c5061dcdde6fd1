#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The battle's head-up display: the sun count on the energy bar.
class HubManager : public engine::Component {
  public:
    // Child 0 holds the text of the sun count; its animator takes "add" and "remove".
    engine::Ref<engine::GameObject> EnegyBar;
    engine::Ref<engine::GameObject> ZombieBar;

    // The sun count went up to value.
    void UpdateEnegyBar(int value);
    // The sun count went down to value.
    void SubEnegy(int value);

  private:
    void ShowCount(int value, const char* trigger);
};

}  // namespace game
