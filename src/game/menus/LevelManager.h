#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "game/content/DataLevel.h"

namespace engine {
class GameObject;
}

namespace game {

// The level select "Level": one button per level record; as many as are unlocked open, and
// pressing one stores it as the selected level and opens the battle.
class LevelManager : public engine::Component {
  public:
    static engine::Ref<LevelManager> instance;

    engine::AssetRef<DataLevel> _dataLevel;                  // only the number of records is used
    std::vector<engine::Ref<engine::GameObject>> levelList;  // the buttons, in level order
    int32_t maxLevel = 100;
    int32_t unlockLevel = 1;
    int32_t curLevel = 0;

    void Awake() override;

    // Bound to the back button.
    void BackMenu();

  private:
    void DefaultData();
    void Init();
    void ItemClick(int id);
};

}  // namespace game
