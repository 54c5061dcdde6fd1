/*
 * Prepares the battle scene before its opening. Saved preferences give the level and the totals,
 * the level's data give the number of playable rows, and that number decides which blockers show
 * and which cells are closed. Awake calls DefaultData before Init, because Init looks the level up
 * by the position DefaultData has just read. Without a usable level, NumberRow keeps the value it
 * already had.
 */
#include "game/battle/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefs/PrefStore.h"
#include "game/SingleInstance.h"
#include "game/battle/HubManager.h"
#include "game/content/PrefKeys.h"
#include "game/grid/Cell.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

namespace {

constexpr int kSetupRowCount = 5;

struct SetupRowLayout {
    bool blockerShown[4];
    bool rowTakesPlants[kSetupRowCount];
};

// Which row blockers show and which rows keep their cells open, by the level's playable rows.
SetupRowLayout SetupLayoutForRows(int numberRow) {
    switch (numberRow) {
        case 3:
            // Three rows: blockers 0 and 3 show, rows 0 and 4 are closed, and rows 1 to 3 stay
            // open.
            return {{true, false, false, true}, {false, true, true, true, false}};
        case 1:
            return {{true, true, true, true}, {false, false, true, false, false}};
        default:
            // Taken for 5 and also for a number without a case of its own, such as 2 or 4: every
            // row is open.
            return {{false, false, false, false}, {true, true, true, true, true}};
    }
}

}  // namespace

void GameManager::Awake() {
    // Only the registered instance sets itself up; a refused one leaves preferences and cells
    // alone.
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }
    DefaultData();
    Init();
}

void GameManager::DefaultData() {
    const engine::PrefStore& prefs = world().prefs();
    level = prefs.GetInt(kSelectedLevelKey, kSelectedLevelDefaultBattle);
    plantDefaultLevel.clear();
    LevelUnlock = prefs.GetInt(kUnlockLevelKey, kUnlockDefaultBattle);
    // Replaces the 200 the member starts with, so a battle opens with 300.
    sunNumber = 300;
    gold = 0;
    totalGold = prefs.GetInt(kPlayerGoldKey, kGoldDefaultBattle);
}

const DataLevel::Level* GameManager::CurrentLevel() const {
    // The sign is tested before the cast, since -1 as size_t would be a huge number.
    if (!_dataLevel || level < 0 || static_cast<size_t>(level) >= _dataLevel->levels.size()) {
        return nullptr;
    }
    return &_dataLevel->levels[static_cast<size_t>(level)];
}

void GameManager::Init() {
    // The id is the position in the list; an empty entry still uses up its number.
    for (size_t k = 0; k < GridCell.size(); ++k) {
        if (GridCell[k]) {
            if (auto* cell = GridCell[k]->GetComponent<Cell>()) {
                cell->SetId(static_cast<int32_t>(k));
            }
        }
    }
    MeasureLawn();
    if (const DataLevel::Level* current = CurrentLevel()) {
        NumberRow = current->NumberRow;
    }

    const SetupRowLayout layout = SetupLayoutForRows(NumberRow);
    // Blockers are only switched on here; one already active in the scene stays so.
    for (size_t b = 0; b < std::size(layout.blockerShown); ++b) {
        if (layout.blockerShown[b] && b < RoadBlocking.size() && RoadBlocking[b]) {
            RoadBlocking[b]->SetActive(true);
        }
    }
    for (const auto& object : GridCell) {
        if (!object) {
            continue;
        }
        const auto* cell = object->GetComponent<Cell>();
        auto* box = object->GetComponent<engine::BoxCollider2D>();
        if (cell == nullptr || box == nullptr) {
            continue;
        }
        const int r = cell->Row();
        if (r >= 0 && r < kSetupRowCount && !layout.rowTakesPlants[r]) {
            box->SetEnabled(false);
        }
    }

    if (PlantsAndSkillTables) {
        PlantsAndSkillTables->SetActive(true);
    }
}

void GameManager::MeasureLawn() {
    // Every cell counts, also those of blocked rows: the lawn is as wide in every row.
    for (const auto& object : GridCell) {
        if (const auto* box = object ? object->GetComponent<engine::BoxCollider2D>() : nullptr) {
            const float right = box->bounds().max.x;
            // Infinity means nothing is measured yet. The first edge must replace it, because a
            // maximum with infinity would stay infinite: edges 3.0 and 4.2 give 3.0, then 4.2.
            lawnRightEdge_ = std::isinf(lawnRightEdge_) ? right : std::max(lawnRightEdge_, right);
        }
    }
}

void GameManager::InitUI() {
    if (!GameHub) {
        return;
    }
    if (auto* hub = GameHub->GetComponent<HubManager>()) {
        hub->UpdateEnegyBar(sunNumber);
    }
}

}  // namespace game
