#include "game/content/FirstRun.h"

#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"
#include "game/content/PrefKeys.h"

namespace game {

namespace {

void SetFirstRunIntIfAbsent(engine::PrefStore& prefs, std::string_view key, std::int32_t value) {
    if (!prefs.HasKey(key)) {
        prefs.SetInt(key, value);
    }
}

}  // namespace

void RunFirstRunInitialisation(engine::PrefStore& prefs, std::span<const std::int32_t> itemIds,
                               std::span<const TranslationText> translations,
                               const FirstRunOptions& options) {
    // One step of the store: a game killed half-way through finds the store as it was before.
    engine::PrefStore::Transaction firstRun = prefs.Begin();
    if (options.clean) {
        prefs.DeleteAll();
    }

    SetFirstRunIntIfAbsent(prefs, kPlayerGoldKey, kFirstRunGold);
    // Checked per item rather than once by the gold key, so that an item added to the table
    // after the first run still gets its owned count and its stock.
    for (const std::int32_t id : itemIds) {
        SetFirstRunIntIfAbsent(prefs, PlayerItemKey(id), kFirstRunOwned);
    }
    for (const std::int32_t id : itemIds) {
        SetFirstRunIntIfAbsent(prefs, ShopItemKey(id), kFirstRunStock);
    }

    SetFirstRunIntIfAbsent(prefs, kSelectedLevelKey, kFirstRunSelectedLevel);
    SetFirstRunIntIfAbsent(prefs, kUnlockLevelKey,
                           options.test ? kFirstRunUnlockLevelTest : kFirstRunUnlockLevel);
    SetFirstRunIntIfAbsent(prefs, kSoundKey, kFirstRunSound);
    SetFirstRunIntIfAbsent(prefs, kMusicKey, kFirstRunMusic);

    // Read after the clean switch: erasing the store forgets the chosen language as well.
    const std::optional<bool> stored =
        options.followStoredLanguage ? StoredLanguageIsVietnamese(prefs) : std::nullopt;
    CopyTranslations(prefs, translations, stored.value_or(options.vietnamese));
    firstRun.Commit();
}

std::optional<bool> StoredLanguageIsVietnamese(const engine::PrefStore& prefs) {
    const std::string stored = prefs.GetString(kLanguageKey, "");
    if (stored == kLanguageVietnamese) {
        return true;
    }
    if (stored == kLanguageEnglish) {
        return false;
    }
    return std::nullopt;
}

void CopyTranslations(engine::PrefStore& prefs, std::span<const TranslationText> translations,
                      bool vietnamese) {
    for (const TranslationText& text : translations) {
        prefs.SetString(text.key, vietnamese ? text.vnLang : text.enLang);
    }
}

}  // namespace game
