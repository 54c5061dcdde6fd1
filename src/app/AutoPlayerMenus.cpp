// The bot's way through the screens around the battle: home (with a purchase in the shop when the
// gold allows), the level select, and on to the battle.
#include <algorithm>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/PrefKeys.h"
#include "game/menus/HomeManager.h"
#include "game/menus/LevelManager.h"
#include "game/menus/Shop.h"

namespace app {

namespace {

// A panel that has finished opening: its contents are where the player sees them.
bool PanelShown(const engine::GameObject* panel) {
    // A missing panel or animator counts as not shown, so a step that waits for the panel keeps
    // waiting.
    const auto* animator = panel != nullptr ? panel->GetComponent<engine::Animator>() : nullptr;
    return animator != nullptr && animator->CurrentState() == "shown";
}

// Not the opposite of PanelShown: a missing panel or animator counts as hidden, so it cannot hold
// up the Play step, and a panel in any other state is neither shown nor hidden.
bool PanelHidden(const engine::GameObject* panel) {
    const auto* animator = panel != nullptr ? panel->GetComponent<engine::Animator>() : nullptr;
    return animator == nullptr || animator->CurrentState() == "hidden";
}

// Looks at direct children only and returns the first with the name. A null parent gives null, so
// callers need not check it first.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* child : parent->transform().children()) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void AutoPlayer::PlanScene(engine::World& world) {
    // While this reports that it acted, nothing in the scene itself is planned in the same call.
    if (PlanAdClose(world)) {
        return;
    }
    const std::string& scene = world.sceneName();
    if (scene == "Menu") {
        PlanHome(world);
    } else if (scene == "Level") {
        PlanLevelSelect(world);
    } else if (scene == "Game") {
        homeStep_ = HomeStep::OpenShop;  // a later visit of home may buy again
        Plan(world);
    }
}

// Works through homeStep_ one step per call, so each tap can take effect before the next is
// planned. The step stays at Play until PlanScene sees the Game scene and sets it back.
bool AutoPlayer::PlanHome(engine::World& world) {
    game::HomeManager* home = game::HomeManager::instance.get();
    if (home == nullptr) {
        return false;
    }
    engine::GameObject* canvas = world.Find("Canvas");
    engine::GameObject* panel = home->Shop.get();
    game::Shop* shop = panel != nullptr ? panel->GetComponent<game::Shop>() : nullptr;
    switch (homeStep_) {
        case HomeStep::OpenShop: {
            // The dearest item the gold buys (more gold than the price), if any.
            itemToBuy_ = -1;
            const int32_t gold = world.prefs().GetInt(game::kPlayerGoldKey, 0);
            if (shop != nullptr && shop->shopData) {
                int32_t best = -1;
                const auto& records = shop->shopData->itemsShop;
                for (size_t i = 0; i < records.size(); ++i) {
                    const int32_t stock = world.prefs().GetInt(game::ShopItemKey(records[i].id), 0);
                    // With 500 gold and prices 200, 500 and 300, all in stock, index 2 is kept:
                    // 500 is not below the gold, and 300 beats 200. Starting best at -1 lets a
                    // free item qualify too.
                    if (records[i].gia < gold && stock > 0 && records[i].gia > best) {
                        best = records[i].gia;
                        itemToBuy_ = static_cast<int32_t>(i);
                    }
                }
            }
            engine::GameObject* button = Child(canvas, "ShopButton");
            if (itemToBuy_ < 0 || button == nullptr) {
                // Must be set before the call below, or that call would come back to this case
                // without end.
                homeStep_ = HomeStep::Play;
                return PlanHome(world);
            }
            Tap(world, ScreenOf(world, *button));
            homeStep_ = HomeStep::PickItem;
            return true;
        }
        case HomeStep::PickItem:
            // Returning false leaves the step as it is, so the next call looks again while the
            // panel opens. The index was found in shopData, a different list from ListShopItem,
            // hence the range test.
            if (!PanelShown(panel) || shop == nullptr ||
                itemToBuy_ >= static_cast<int32_t>(shop->ListShopItem.size())) {
                return false;
            }
            Tap(world, ScreenOf(world, *shop->ListShopItem[itemToBuy_]));
            homeStep_ = HomeStep::Buy;
            return true;
        case HomeStep::Buy:
            if (engine::GameObject* buy = Child(panel, "Buy")) {
                Tap(world, ScreenOf(world, *buy));
            }
            // The step moves on even when the button was not found, so the bot cannot get stuck in
            // the shop.
            homeStep_ = HomeStep::CloseShop;
            return true;
        case HomeStep::CloseShop:
            if (engine::GameObject* close = Child(panel, "Close")) {
                Tap(world, ScreenOf(world, *close));
            }
            homeStep_ = HomeStep::Play;
            return true;
        case HomeStep::Play:
            // Waits for the shop to finish closing before tapping the button on the canvas.
            if (!PanelHidden(panel)) {
                return false;
            }
            if (engine::GameObject* play = Child(canvas, "PlayButton")) {
                Tap(world, ScreenOf(world, *play));
                return true;
            }
            return false;
    }
    return false;
}

bool AutoPlayer::PlanLevelSelect(engine::World& world) {
    game::LevelManager* levels = game::LevelManager::instance.get();
    if (levels == nullptr || levels->levelList.empty()) {
        return false;
    }
    // The last open level: the one a player would play next.
    const int32_t open = std::min<int32_t>(std::min(levels->unlockLevel, levels->maxLevel),
                                           static_cast<int32_t>(levels->levelList.size()));
    // Levels count from 1 and the list from 0. With unlockLevel 7, maxLevel 10 and 5 entries, open
    // is 5 and entry 4 is tapped; an open level of 0 would index before the start of the list.
    if (open < 1 || !levels->levelList[open - 1]) {
        return false;
    }
    Tap(world, ScreenOf(world, *levels->levelList[open - 1]));
    return true;
}

}  // namespace app
