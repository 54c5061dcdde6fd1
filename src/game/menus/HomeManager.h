#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/content/DataLevel.h"
#include "game/content/DataShop.h"
#include "game/content/MutilLangue.h"

namespace engine {
class GameObject;
}

namespace game {

// The home screen "Menu": prepares the store on every visit (first-run values, the texts of the
// device's language), shows the gold, plays its one-time decoration, opens the shop, the settings
// and the exit dialog, grants the rewarded-ad gift, and leads on to the level select.
class HomeManager : public engine::Component {
  public:
    static engine::Ref<HomeManager> instance;

    // Set with the scene. Every dialog and panel opens and closes by its animator bool "show".
    engine::Ref<engine::GameObject> Quit;       // the exit dialog
    engine::Ref<engine::GameObject> GiftBox;    // not used by the controller's operations
    engine::Ref<engine::GameObject> OKGiftBox;  // confirms a received gift
    engine::Ref<engine::GameObject> Shop;       // the shop panel with its Shop component
    engine::Ref<engine::GameObject> Setting;    // the settings panel
    engine::Ref<engine::GameObject> Exit;       // not used by the controller's operations
    engine::Ref<engine::GameObject> GoldBar;    // child 0: the gold total's text
    engine::Ref<engine::GameObject> ImageDrop;  // decoration: animator triggers "play", "drop"
    engine::AssetRef<DataShop> _shopData;
    engine::AssetRef<MutilLangue> _langueData;
    bool cleanData = false;   // development: erase every stored value on each visit
    bool testUnlock = false;  // development: a first run unlocks 50 levels
    // Optional: the stars earned over all levels; child 0 of StarTotal holds the text, and
    // _dataLevel gives the number of levels.
    engine::Ref<engine::GameObject> StarTotal;
    engine::AssetRef<DataLevel> _dataLevel;

    void Awake() override;

    // Bound to the home screen's buttons.
    void ShopClick();
    void SettingClick();
    void ExitClick();
    void PlayClick();
    void HidenShop();
    void GiftClick();
    void HaveGiftOK();
    // The rewarded-ad callback, delivered by name by the ads controller.
    void IncreateRuby();
    void OKGift();

  private:
    engine::Routine DropIE();
    void ShowGold(int defaultGold);
    void ShowStarTotal();
};

}  // namespace game
