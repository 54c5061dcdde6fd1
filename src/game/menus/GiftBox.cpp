/*
 * Runs a dialog that offers a rewarded ad. OK starts a routine that closes the dialog, then shows
 * an ad or opens the no-gift box; Cancel just closes. The gift itself is not granted here: the ads
 * controller gets a receiver object and a method name to call.
 */
#include "game/menus/GiftBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/admobads.h"
#include "game/menus/HomeManager.h"
#include "game/menus/MenuWidgets.h"
#include "game/services/BattleMenus.h"

namespace game {

namespace {

constexpr double kGiftCloseWait = 0.1;
constexpr double kGiftAdWait = 0.8;
constexpr const char* kGiftCallback = "IncreateRuby";

// The object of the scene's controller, which grants the gift when the ad closes.
engine::GameObject* GiftReceiver(engine::GameObject& fallback) {
    // The home controller goes first, then the battle's; with neither, the dialog's own object is
    // the receiver.
    if (HomeManager::instance) {
        return &HomeManager::instance->gameObject();
    }
    if (BattleMenus* battle = BattleMenus::OfBattle()) {
        return &battle->CallbackObject();
    }
    return &fallback;
}

}  // namespace

void GiftBox::OkClick() {
    StartRoutine(OkIE());
}

engine::Routine GiftBox::OkIE() {
    ShowMenuPanel(&gameObject(), false);
    co_await engine::Wait(kGiftCloseWait);
    admobads* ads = admobads::Instance();
    if (ads != nullptr && ads->isRewardReady()) {
        co_await engine::Wait(kGiftAdWait);
        // Looked up again, since the controller may have gone during the wait.
        if (admobads* still = admobads::Instance()) {
            still->callBackObj = GiftReceiver(gameObject());
            still->callBackFunction = kGiftCallback;
            still->showAdmobVideo();
        }
    } else {
        NoGift();
    }
}

void GiftBox::CancelClick() {
    ShowMenuPanel(&gameObject(), false);
}

void GiftBox::NoGift() {
    ShowMenuPanel(NoGiftBox.get(), true);
}

void GiftBox::NoGiftOK() {
    ShowMenuPanel(NoGiftBox.get(), false);
}

}  // namespace game
