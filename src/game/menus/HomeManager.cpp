/*
 * Drives the home screen. Waking prepares the store first and then reads the gold and star totals
 * from it, so even a first visit shows stored start values. Button presses open and close panels
 * or request the next scene. A gift takes two steps: the ad calls IncreateRuby by name, which
 * stores the gold and opens the confirmation, and HaveGiftOK closes that and redraws the gold.
 */
#include "game/menus/HomeManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/SingleInstance.h"
#include "game/ads/admobads.h"
#include "game/content/PrefKeys.h"
#include "game/content/ProgressSums.h"
#include "game/menus/HomeStore.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/Shop.h"
#include "game/services/BattleStars.h"
#include "game/services/ProgressWrite.h"
#include "game/settings/DeviceLanguage.h"

namespace game {

namespace {

constexpr float kDropWaitMin = 0.6f;
constexpr float kDropWaitMax = 1.2f;
constexpr double kDropShowTime = 7.0;
constexpr double kDropGoneTime = 0.5;
constexpr int32_t kHomeGiftGold = 100;
constexpr const char* kHomeGiftCallback = "IncreateRuby";
constexpr const char* kLevelSelectScene = "Level";

}  // namespace

engine::Ref<HomeManager> HomeManager::instance;

void HomeManager::Awake() {
    // A refused registration ends here, so a second controller neither prepares the store nor
    // starts the decoration.
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }

    HomeStoreOptions options;
    options.cleanData = cleanData;
    options.testUnlock = testUnlock;
    options.vietnamese = DeviceLanguage::IsVietnamese(world());
    // The stored language counts only when none was chosen for this run.
    options.followStoredLanguage = !DeviceLanguage::ChosenForRun(world());
    PrepareHomeStore(world().prefs(), _shopData.get(), _langueData.get(), options);

    ShowGold(kGoldDefaultHome);
    ShowStarTotal();
    StartRoutine(DropIE());
}

void HomeManager::ShowGold(int defaultGold) {
    SetChildZeroText(GoldBar.get(),
                     std::to_string(world().prefs().GetInt(kPlayerGoldKey, defaultGold)));
}

void HomeManager::ShowStarTotal() {
    if (!StarTotal) {
        return;
    }
    // Without a level table the count passed on is 0.
    const auto levelCount = static_cast<int32_t>(_dataLevel ? _dataLevel->levels.size() : 0);
    SetChildZeroText(StarTotal.get(), std::to_string(TotalStars(world().prefs(), levelCount)));
}

// The waits add up: 0.6 to 1.2 s, then 7.0 and 0.5, so the picture goes 8.1 to 8.7 s after the
// start.
engine::Routine HomeManager::DropIE() {
    co_await engine::Wait(world().random().Range(kDropWaitMin, kDropWaitMax));
    FireMenuTrigger(ImageDrop.get(), "play");
    co_await engine::Wait(kDropShowTime);
    FireMenuTrigger(ImageDrop.get(), "drop");
    co_await engine::Wait(kDropGoneTime);
    if (ImageDrop) {
        world().Destroy(*ImageDrop);
    }
}

void HomeManager::ShopClick() {
    MenuPressEffect();
    ShowMenuPanel(Shop.get(), true);
}

void HomeManager::HidenShop() {
    MenuPressEffect();
    ShowMenuPanel(Shop.get(), false);
    // Read again, as purchases may have changed the stored gold.
    ShowGold(kGoldDefaultHomeAfterShop);
}

void HomeManager::SettingClick() {
    MenuPressEffect();
    ShowMenuPanel(Setting.get(), true);
}

void HomeManager::ExitClick() {
    MenuPressEffect();
    ShowMenuPanel(Quit.get(), true);
}

void HomeManager::PlayClick() {
    MenuPressEffect();
    RequestScene(world(), kLevelSelectScene);
}

void HomeManager::GiftClick() {
    admobads* ads = admobads::Instance();
    if (ads == nullptr) {
        return;
    }
    // Receiver and method name are set before the ad is shown, since its reward is delivered
    // through them.
    ads->callBackObj = &gameObject();
    ads->callBackFunction = kHomeGiftCallback;
    ads->showAdmobVideo();
}

void HomeManager::IncreateRuby() {
    const int32_t stored = world().prefs().GetInt(kPlayerGoldKey, kGoldDefaultGift);
    // Only the store changes here; the bar keeps the old total until HaveGiftOK.
    WriteProgress(world(), kPlayerGoldKey, GoldPlus(stored, kHomeGiftGold));
    OKGift();
}

void HomeManager::OKGift() {
    ShowMenuPanel(OKGiftBox.get(), true);
}

void HomeManager::HaveGiftOK() {
    ShowMenuPanel(OKGiftBox.get(), false);
    ShowGold(kGoldDefaultHomeAfterShop);
    if (Shop) {
        if (auto* shop = Shop->GetComponent<game::Shop>()) {
            shop->UpdateGift();
        }
    }
}

}  // namespace game
