/*
 * Orders the plant and shop tables by comparing ids alone, so ids 3, 1, 3 become 1, 3, 3 with the
 * two 3s in their earlier order.
 */
#include "game/content/TableOrder.h"

#include <algorithm>

namespace game {

void SortById(DataPlants& table) {
    std::stable_sort(table.plants.begin(), table.plants.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });
}

void SortById(DataShop& table) {
    std::stable_sort(table.itemsShop.begin(), table.itemsShop.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });
}

}  // namespace game
