/*
 * Answers presses on dialogs and panels. Opening and closing goes through ShowMenuPanel, while the
 * shade polls the dialogs' "show" bool, so whoever opens a dialog need not notify it.
 */
#include "game/menus/MenuDialogs.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/menus/HomeManager.h"
#include "game/menus/MenuWidgets.h"
#include "game/services/BattleMenus.h"

namespace game {

namespace {

constexpr const char* kExitScene = "Finish";

}  // namespace

void ExitDialog::OkClick() {
    ShowMenuPanel(&gameObject(), false);
    RequestScene(world(), kExitScene);
}

void ExitDialog::CancelClick() {
    ShowMenuPanel(&gameObject(), false);
}

void Popup::OkClick() {
    ShowMenuPanel(&gameObject(), false);
    // The popup serves two scenes, so each controller is looked for and told only if it exists.
    if (HomeManager::instance) {
        HomeManager::instance->HaveGiftOK();
    }
    if (BattleMenus* battle = BattleMenus::OfBattle()) {
        battle->HaveGiftOK();
    }
}

void MenuPanel::Open() {
    ShowMenuPanel(&gameObject(), true);
}

void MenuPanel::Close() {
    ShowMenuPanel(&gameObject(), false);
}

void DialogShade::LateUpdate() {
    if (!shade) {
        return;
    }
    bool open = false;
    for (const auto& dialog : dialogs) {
        // An empty entry or a dialog without an animator counts as closed.
        const auto* animator = dialog ? dialog->GetComponent<engine::Animator>() : nullptr;
        open = open || (animator != nullptr && animator->GetBool("show"));
    }
    // Switched only on a change, not every frame.
    if (shade->activeSelf() != open) {
        shade->SetActive(open);
    }
}

void PlayButton::OnMouseUpAsButton() {
    Forward();
}

void PlayButton::OnPointerClick(const engine::PointerEvent& /*event*/) {
    Forward();
}

void PlayButton::Forward() {
    // Without a MainUI the press does nothing.
    if (MainUI) {
        world().SendMessage(*MainUI, "PlayClick");
    }
}

}  // namespace game
