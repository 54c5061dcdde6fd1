/*
 * Picks the planting strategy and carries out the naive one. The strategy and its random generator
 * live in naive_, which UseStrategy sets up; PlanPlantingNaive then gathers the playable cards and
 * free cells afresh on each call, draws one of each and drags the card onto the cell. Nothing is
 * remembered from one call to the next but the state of the generator.
 */
#include "app/AutoPlayerNaive.h"

#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "game/battle/GameManager.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"

namespace app {

namespace {

// Only what the screen shows can be touched: cards still sliding in are out of reach.
bool NaiveOnScreen(engine::World& world, engine::Vec2 screen) {
    const engine::PixelSize size = engine::Screen::Of(world).size();
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(size.width) &&
           screen.y < static_cast<float>(size.height);
}

}  // namespace

// Names must match exactly, and an unknown one leaves strategy untouched.
bool ParseAutoPlayStrategy(const std::string& name, AutoPlayStrategy& strategy) {
    if (name == "sound") {
        strategy = AutoPlayStrategy::Sound;
        return true;
    }
    if (name == "naive") {
        strategy = AutoPlayStrategy::Naive;
        return true;
    }
    return false;
}

void AutoPlayer::UseStrategy(AutoPlayStrategy strategy, uint64_t seed) {
    naive_.strategy = strategy;
    // The generator uses only the low 32 bits of a seed, so 1 and 4294967297 give the same game
    // plan.
    naive_.random.seed(static_cast<std::mt19937::result_type>(seed));
}

bool AutoPlayer::PlanPlantingNaive(engine::World& world) {
    auto* battle = game::GameManager::instance.get();
    if (battle == nullptr) {
        return false;
    }
    // Any card the sun pays for, each as likely as the others.
    std::vector<engine::GameObject*> cards;
    for (const auto& cardRef : battle->plantSeleted) {
        if (!cardRef || !cardRef->activeInHierarchy() ||
            !NaiveOnScreen(world, ScreenOf(world, *cardRef))) {
            continue;
        }
        const auto* card = cardRef->GetComponent<game::GamePlantItem>();
        // A price equal to the sun in hand is affordable: a card costing 50 can be drawn with
        // exactly 50.
        if (card != nullptr && card->PlantData().PlantPrefab &&
            card->PlantData().price <= battle->sunNumber) {
            cards.push_back(cardRef.get());
        }
    }
    // Any free cell that takes a plant.
    std::vector<engine::GameObject*> cells;
    for (const auto& cellRef : battle->GridCell) {
        if (!cellRef) {
            continue;
        }
        const auto* cell = cellRef->GetComponent<game::Cell>();
        const auto* collider = cellRef->GetComponent<engine::Collider2D>();
        if (cell != nullptr && !cell->HasPlant() && collider != nullptr && collider->enabled()) {
            cells.push_back(cellRef.get());
        }
    }
    // Has to come before the distributions: with an empty list, size() - 1 would wrap round to a
    // huge index.
    if (cards.empty() || cells.empty()) {
        return false;
    }
    std::uniform_int_distribution<size_t> pickCard(0, cards.size() - 1);
    std::uniform_int_distribution<size_t> pickCell(0, cells.size() - 1);
    // The card is drawn before the cell. Swapping the two draws would change what a given seed
    // plays.
    engine::GameObject* card = cards[pickCard(naive_.random)];
    engine::GameObject* cell = cells[pickCell(naive_.random)];
    Drag(world, ScreenOf(world, *card), ScreenOf(world, *cell));
    return true;
}

}  // namespace app
