/*
 * Fills a preference store with first-run values, using the content's item and text tables, and
 * works out from the environment whether the language is Vietnamese. The two functions do not call
 * each other: the language reaches the preparation as a flag from its caller.
 */
#include "app/SavePreparation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/data/Assets.h"
#include "game/content/DataShop.h"
#include "game/content/FirstRun.h"
#include "game/content/MutilLangue.h"

namespace app {

namespace {

constexpr const char* kItemsTable = "tables/DataShop.json";
constexpr const char* kTextsTable = "tables/MutilLangue.json";

}  // namespace

bool DeviceLanguageIsVietnamese() {
    // The first of these that is set and not empty names the language, as the C library reads it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            // The first non-empty variable decides alone: with LC_ALL=en_US and LANG=vi_VN the
            // answer is false, and LANG is not reached.
            return std::string_view(value).starts_with("vi");
        }
    }
    return false;
}

void PrepareSaveLikeTheHomeScreen(engine::PrefStore& prefs, engine::Assets& assets,
                                  bool vietnamese) {
    const auto items = assets.Load<game::DataShop>(kItemsTable);
    const auto texts = assets.Load<game::MutilLangue>(kTextsTable);
    std::vector<std::int32_t> itemIds;
    for (const auto& item : items->itemsShop) {
        itemIds.push_back(item.id);
    }
    // The ids are handed on in ascending order, whatever order the table lists them in.
    std::sort(itemIds.begin(), itemIds.end());
    game::FirstRunOptions options;
    options.vietnamese = vietnamese;
    game::RunFirstRunInitialisation(prefs, itemIds, texts->langs, options);
}

}  // namespace app
