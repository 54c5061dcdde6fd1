/*
 * Makes the end-of-battle components known to the type registry, so that scenes can fill their
 * fields and buttons can call their methods by name. The fields and clicks shared by the result
 * panels are registered once in a template, and each panel then chains its own extras onto the
 * builder it gets back. The battle controller is handled apart: its builder is passed in, extended
 * and returned, so the caller can go on chaining.
 */
#include "game/battle/BattleEndTypes.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/data/Reflect.h"
#include "game/battle/Defeated.h"
#include "game/battle/EndGame.h"
#include "game/battle/Finish.h"
#include "game/battle/GameManager.h"
#include "game/battle/Pause.h"
#include "game/battle/Victory.h"

namespace game {

namespace {

// The three panels have the same fields, in this order.
template <class Panel>
engine::TypeBuilder<Panel> RegisterResultPanel(engine::TypeRegistry& types, std::string name) {
    auto builder = types.Component<Panel>(std::move(name));
    // A pointer to an inherited field carries the base class in its type. The casts turn each one
    // into a member of Panel, the class this builder describes.
    builder.Field("Logo", static_cast<engine::Ref<engine::GameObject> Panel::*>(&Panel::Logo))
        .Field("Content", static_cast<engine::Ref<engine::GameObject> Panel::*>(&Panel::Content))
        .Field("hasUp", static_cast<bool Panel::*>(&Panel::hasUp))
        .Field("hasClick", static_cast<bool Panel::*>(&Panel::hasClick))
        .Field("goldDrop", static_cast<int32_t Panel::*>(&Panel::goldDrop))
        .Field("goldTotal", static_cast<int32_t Panel::*>(&Panel::goldTotal))
        .Method("MenuClick", &Panel::MenuClick)
        .Method("ReplayClick", &Panel::ReplayClick);
    return builder;
}

}  // namespace

void RegisterBattleEndTypes(engine::TypeRegistry& types) {
    RegisterResultPanel<Victory>(types, "Victory")
        .Method("NextClick", &Victory::NextClick)
        .Field("Stars", &Victory::Stars);
    RegisterResultPanel<Defeated>(types, "Defeated")
        .Method("ContinueClick", &Defeated::ContinueClick);
    RegisterResultPanel<Pause>(types, "Pause").Method("ContinueClick", &Pause::ContinueClick);
    // These two have no scene fields and no operations to call by name; the engine drives them
    // through their overrides.
    types.Component<EndGame>("EndGame");
    types.Component<Finish>("Finish");
}

engine::TypeBuilder<GameManager>& RegisterBattleEndOperations(
    engine::TypeBuilder<GameManager>& manager) {
    // The strings are the contract with callers by name: "IncreateRuby" must stay equal to the
    // callback name GiftClick hands to the ad gateway, or the reward finds no method.
    return manager.Method("DefeadtedGame", &GameManager::DefeadtedGame)
        .Method("PauseClick", &GameManager::PauseClick)
        .Method("Continue", &GameManager::Continue)
        .Method("Replay", &GameManager::Replay)
        .Method("Menu", &GameManager::Menu)
        .Method("Next", &GameManager::Next)
        .Method("BackToLevel", &GameManager::BackToLevel)
        .Method("GiftClick", &GameManager::GiftClick)
        .Method("IncreateRuby", &GameManager::IncreateRuby)
        .Method("OKGift", &GameManager::OKGift)
        .Method("HaveGiftOK", &GameManager::HaveGiftOK);
}

}  // namespace game
