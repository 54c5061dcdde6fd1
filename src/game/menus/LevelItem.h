#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// One button of the level select.
class LevelItem : public engine::Component {
  public:
    engine::Ref<engine::GameObject> unlock;  // the open look; child 0 holds the level number text
    int32_t id = 0;                          // the level's position
    // Optional: a row of star slots (StarRow.h) inside the open look, for the level's best stars.
    engine::Ref<engine::GameObject> stars;

    int32_t Id() const { return id; }
    void SetId(int32_t value) { id = value; }

    // Stores the position and shows its number, position + 1.
    void InitItem(int32_t levelId);
    // Shows the open look.
    void SetUnlock();
    // Shows the level's best stars, the other slots empty.
    void SetStars(int32_t earned);
};

}  // namespace game
