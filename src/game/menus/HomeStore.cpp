/*
 * Gathers what the first-run step needs from the home screen's assets and options and passes it
 * on. Either asset may be null: its list then stays empty.
 */
#include "game/menus/HomeStore.h"

#include <cstdint>
#include <span>
#include <vector>

#include "game/content/DataShop.h"
#include "game/content/FirstRun.h"
#include "game/content/MutilLangue.h"
#include "game/content/TableOrder.h"

namespace game {

void PrepareHomeStore(engine::PrefStore& prefs, DataShop* shopData, const MutilLangue* langueData,
                      const HomeStoreOptions& options) {
    std::vector<std::int32_t> itemIds;
    if (shopData != nullptr) {
        // Sorted before the ids are collected, so they are handed over in id order.
        SortById(*shopData);
        for (const DataShop::ItemShop& item : shopData->itemsShop) {
            itemIds.push_back(item.id);
        }
    }
    std::span<const TranslationText> texts;
    if (langueData != nullptr) {
        // A view, not a copy; the asset must outlive the call below.
        texts = langueData->langs;
    }
    FirstRunOptions firstRun;
    firstRun.clean = options.cleanData;
    firstRun.test = options.testUnlock;
    firstRun.vietnamese = options.vietnamese;
    firstRun.followStoredLanguage = options.followStoredLanguage;
    RunFirstRunInitialisation(prefs, itemIds, texts, firstRun);
}

}  // namespace game
