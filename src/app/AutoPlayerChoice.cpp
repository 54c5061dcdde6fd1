#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/battle/GameManager.h"
#include "game/content/DataPlants.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"
#include "game/menus/PlantAndSkill.h"
#include "game/menus/PlantItem.h"

namespace app {

namespace {

constexpr int32_t kChoiceSunMakerId = 0;  // the plant that makes sun
// A monster whose middle is this near a cell stands over it: a plant dropped there looks past
// it (its line starts in front of it) and is eaten without a shot.
constexpr float kChoiceOverCellBehind = 0.4f;
constexpr float kChoiceOverCellAhead = 0.5f;

}  // namespace

// The sun maker first; then the plant unlocked last, so that every new plant is played from the
// level that brings it on; then the other open plants, cheapest first: the bot plants the dearest
// card it can pay for, and cheap cards are what fill the rows while sun is short.
std::vector<int32_t> AutoPlayer::PlantsToChoose(const game::PlantAndSkill& table) const {
    const game::DataPlants* data = table._dataPlants.get();
    std::vector<const game::DataPlants::Plant*> open;
    for (size_t id = 0; id < table.plants.size(); ++id) {
        const auto& cardRef = table.plants[id];
        const auto* card = cardRef ? cardRef->GetComponent<game::PlantItem>() : nullptr;
        if (card != nullptr && card->Unlock() && data != nullptr && id < data->plants.size()) {
            open.push_back(&data->plants[id]);
        }
    }
    std::vector<int32_t> order;
    const auto maker = std::find_if(open.begin(), open.end(),
                                    [](const auto* p) { return p->id == kChoiceSunMakerId; });
    if (maker != open.end()) {
        order.push_back((*maker)->id);
        open.erase(maker);
    }
    // The newest: the highest levelUnlock, and only when it is above the first levels' plants.
    const auto newest = std::max_element(
        open.begin(), open.end(),
        [](const auto* a, const auto* b) { return a->levelUnlock < b->levelUnlock; });
    if (newest != open.end() && (*newest)->levelUnlock > 0) {
        order.push_back((*newest)->id);
        open.erase(newest);
    }
    std::stable_sort(open.begin(), open.end(), [](const auto* a, const auto* b) {
        if (a->price != b->price) {
            return a->price < b->price;
        }
        return a->levelUnlock > b->levelUnlock;
    });
    for (const auto* p : open) {
        order.push_back(p->id);
    }
    return order;
}

namespace {

bool ChoiceOnScreen(engine::World& world, engine::Vec2 screen) {
    const engine::PixelSize size = engine::Screen::Of(world).size();
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(size.width) &&
           screen.y < static_cast<float>(size.height);
}

// A monster has come this far onto the lawn, or walks a row without a plant: no time to save.
constexpr float kChoiceUrgentDepth = 2.6f;  // four cells from the lawn's right edge

bool ChoiceUrgent(const game::GameManager& battle) {
    std::array<int, 5> planted{};
    for (const auto& cellRef : battle.GridCell) {
        const auto* cell = cellRef ? cellRef->GetComponent<game::Cell>() : nullptr;
        if (cell != nullptr && cell->HasPlant() && cell->Row() >= 0 && cell->Row() < 5) {
            ++planted[cell->Row()];
        }
    }
    for (const auto& monster : battle.montersList) {
        const auto* order = monster ? monster->GetComponent<game::BaseOder>() : nullptr;
        if (order == nullptr || order->Row() < 0 || order->Row() >= 5) {
            continue;
        }
        if (planted[order->Row()] == 0 ||
            monster->transform().position().x < battle.LawnRightEdge() - kChoiceUrgentDepth) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Sun makers first while there are fewer than wanted. Then the defenders' cards take turns in
// the order they were chosen (the newest plant first), each waited for until the sun pays for
// it, so that the dear new plants are planted too; when a monster presses (see ChoiceUrgent) the
// dearest card the sun pays for goes at once and the turn stays.
engine::GameObject* AutoPlayer::PickSeedCard(engine::World& world, const game::GameManager& battle,
                                             bool& sunMaker, bool& inTurn) {
    sunMaker = false;
    inTurn = false;
    std::vector<engine::GameObject*>& defenders = defenders_;
    std::vector<int32_t>& prices = prices_;
    defenders.clear();
    prices.clear();
    // While the sun pays for no card nothing is picked, whichever cards are on screen: the bot
    // asks this most frames, and the cards' screen places below are the dear part.
    const bool anyPaid =
        std::any_of(battle.plantSeleted.begin(), battle.plantSeleted.end(), [&](const auto& ref) {
            const auto* card = ref ? ref->template GetComponent<game::GamePlantItem>() : nullptr;
            return card != nullptr && card->PlantData().PlantPrefab &&
                   card->PlantData().price <= battle.sunNumber;
        });
    if (!anyPaid) {
        return nullptr;
    }
    for (const auto& cardRef : battle.plantSeleted) {
        if (!cardRef || !cardRef->activeInHierarchy() ||
            !ChoiceOnScreen(world, ScreenOf(world, *cardRef))) {
            continue;
        }
        const auto* card = cardRef->GetComponent<game::GamePlantItem>();
        if (card == nullptr || !card->PlantData().PlantPrefab) {
            continue;
        }
        const int32_t price = card->PlantData().price;
        if (card->PlantData().id == kChoiceSunMakerId) {
            if (sunMakersPlaced_ < SunMakersWanted(battle) && price <= battle.sunNumber) {
                sunMaker = true;
                return cardRef.get();
            }
            continue;
        }
        defenders.push_back(cardRef.get());
        prices.push_back(price);
    }
    if (defenders.empty()) {
        return nullptr;
    }
    const size_t turn = static_cast<size_t>(defenderTurn_) % defenders.size();
    if (prices[turn] <= battle.sunNumber) {
        inTurn = true;
        return defenders[turn];
    }
    if (!ChoiceUrgent(battle)) {
        return nullptr;  // save for the card whose turn it is
    }
    engine::GameObject* dearest = nullptr;
    int32_t best = -1;
    for (size_t k = 0; k < defenders.size(); ++k) {
        if (prices[k] <= battle.sunNumber && prices[k] > best) {
            best = prices[k];
            dearest = defenders[k];
        }
    }
    return dearest;
}

// Two sun makers pay for the defenders of one or three rows; five rows want a third.
int AutoPlayer::SunMakersWanted(const game::GameManager& battle) const {
    return battle.NumberRow == 1 || battle.NumberRow == 3 ? 2 : 3;
}

bool AutoPlayer::MonsterStandsOver(const game::GameManager& battle,
                                   const engine::GameObject& cellObject) const {
    const auto* cell = cellObject.GetComponent<game::Cell>();
    if (cell == nullptr) {
        return false;
    }
    const float x = cellObject.transform().position().x;
    for (const auto& monster : battle.montersList) {
        const auto* order = monster ? monster->GetComponent<game::BaseOder>() : nullptr;
        if (order == nullptr || order->Row() != cell->Row()) {
            continue;
        }
        const float mx = monster->transform().position().x;
        if (mx > x - kChoiceOverCellBehind && mx < x + kChoiceOverCellAhead) {
            return true;
        }
    }
    return false;
}

}  // namespace app
