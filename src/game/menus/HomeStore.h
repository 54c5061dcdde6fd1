#pragma once

namespace engine {
class PrefStore;
}

namespace game {

struct DataShop;
struct MutilLangue;

struct HomeStoreOptions {
    bool cleanData = false;             // erase every stored value first
    bool testUnlock = false;            // a first run unlocks 50 levels instead of 1
    bool vietnamese = false;            // the texts of the device's language
    bool followStoredLanguage = false;  // a language chosen in the settings panel wins
};

// What the home screen does to the store each time it opens: sorts the magic item table by id
// (every reader of the shared table sees it sorted), stores the first-run value of every progress
// key that is absent, and writes the texts of the language over the stored ones. A battle started
// straight from the command line prepares the store with this same step.
void PrepareHomeStore(engine::PrefStore& prefs, DataShop* shopData, const MutilLangue* langueData,
                      const HomeStoreOptions& options);

}  // namespace game
