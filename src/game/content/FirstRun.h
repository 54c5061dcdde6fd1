#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/content/MutilLangue.h"

namespace engine {
class PrefStore;
}

namespace game {

// One entry of the translation table: the record the MutilLangue table holds.
using TranslationText = MutilLangue::Lang;

struct FirstRunOptions {
    bool clean = false;       // development switch: erase every stored value first
    bool test = false;        // development switch: a first run unlocks 50 levels instead of 1
    bool vietnamese = false;  // the device's system language is Vietnamese
    // A language the player chose and the store keeps wins over `vietnamese` (off when the
    // command line chose the language of the run).
    bool followStoredLanguage = false;
};

// The language the player chose in the settings panel: true for Vietnamese, false for English,
// nothing when none is stored (the device's language is followed then).
std::optional<bool> StoredLanguageIsVietnamese(const engine::PrefStore& prefs);

// Writes the text of every entry in the chosen language under its key, in table order.
void CopyTranslations(engine::PrefStore& prefs, std::span<const TranslationText> translations,
                      bool vietnamese);

// Prepares the store; the home screen runs it each time its scene starts, before anything there
// reads a key. Writes the first-run value of every progress key that is absent, leaving present
// keys alone, then copies the translated texts of the device's language over the stored ones.
// `itemIds`: the ids of the magic item table, already sorted by id. `translations`: the
// translation table in its own order (a later entry with the same key wins).
void RunFirstRunInitialisation(engine::PrefStore& prefs, std::span<const std::int32_t> itemIds,
                               std::span<const TranslationText> translations,
                               const FirstRunOptions& options);

}  // namespace game
