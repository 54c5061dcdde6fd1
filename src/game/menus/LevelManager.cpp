/*
 * Opens the level select's buttons. Waking reads the level count and the unlocked count, then Init
 * numbers and opens the buttons within both and hooks their clicks to ItemClick, which stores the
 * chosen level and requests the battle. Buttons beyond the limits are left as the scene has them.
 */
#include "game/menus/LevelManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Button.h"
#include "engine/prefs/PrefStore.h"
#include "game/SingleInstance.h"
#include "game/content/PrefKeys.h"
#include "game/menus/LevelItem.h"
#include "game/menus/MenuWidgets.h"
#include "game/services/BattleStars.h"
#include "game/services/ProgressWrite.h"

namespace game {

namespace {

constexpr const char* kBattleScene = "Game";
constexpr const char* kHomeScene = "Menu";

}  // namespace

engine::Ref<LevelManager> LevelManager::instance;

void LevelManager::Awake() {
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }
    DefaultData();
    Init();
}

void LevelManager::DefaultData() {
    // Both counts replace the values set with the scene.
    maxLevel = _dataLevel ? static_cast<int32_t>(_dataLevel->levels.size()) : 0;
    unlockLevel = world().prefs().GetInt(kUnlockLevelKey, kUnlockDefaultLevelSelect);
}

void LevelManager::Init() {
    const engine::Ref<LevelManager> self(this);
    for (int32_t i = 0; i < maxLevel; ++i) {
        // The smallest of three limits decides: 20 levels, 15 buttons and 3 unlocked open
        // positions 0 to 2.
        if (i >= static_cast<int32_t>(levelList.size()) || i >= unlockLevel) {
            continue;
        }
        engine::GameObject* button = levelList[i].get();
        auto* item = button != nullptr ? button->GetComponent<LevelItem>() : nullptr;
        if (item == nullptr) {
            // A gap in the list does not shift the later buttons' positions.
            continue;
        }
        item->InitItem(i);
        item->SetUnlock();
        item->SetStars(StoredStars(world().prefs(), i));
        if (auto* clicks = button->GetComponent<engine::Button>()) {
            clicks->AddListener([self, itemRef = engine::Ref<LevelItem>(item)] {
                // Either object may be gone when the click arrives.
                if (self && itemRef) {
                    self->ItemClick(itemRef->Id());
                }
            });
        }
    }
}

void LevelManager::ItemClick(int id) {
    MenuPressEffect();
    curLevel = id;
    WriteProgress(world(), kSelectedLevelKey, id);
    RequestScene(world(), kBattleScene);
}

void LevelManager::BackMenu() {
    MenuPressEffect();
    RequestScene(world(), kHomeScene);
}

}  // namespace game
