/*
 * Runs the first-run set-up on a preference store and checks which keys it writes, keeps or
 * erases. Progress numbers are filled in key by key where missing, while the texts passed in are
 * written again on each run, in the device's language. The clean switch erases the store first,
 * and the test switch affects the unlocked level. The tests fill a store in memory, run the set-up
 * and read the keys back, except the kill test, which needs a file it can reopen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/FirstRun.h"
#include "game/content/PrefKeys.h"
#include "support/PrefsFaults.h"

namespace {

using engine::PrefStore;
using game::FirstRunOptions;
using game::PlayerItemKey;
using game::RunFirstRunInitialisation;
using game::ShopItemKey;
using game::TranslationText;

// Reads as this when a key is absent, which no first-run value equals.
constexpr std::int32_t kAbsentInt = -999;
constexpr const char* kAbsentText = "<absent>";

struct StoredInt {
    std::string key;
    std::int32_t value;
};

// Ids 10 and 11 bring in two-digit keys, and 12 is the first id outside the list.
const std::vector<std::int32_t> kTwelveItems = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Each entry is a key, its English text and its Vietnamese text in UTF-8 bytes. The final a of the
// first one is written \x61 because a hex escape takes in the hex digits that follow it: \xb3a
// would be one value too big for a char.
const std::vector<TranslationText> kTexts = {
    {"Lock Text", "Lock", "Kh\xc3\xb3\x61"},
    {"Shops Info", "Info: ", "Th\xc3\xb4ng tin: "},
    {"Level Text", "Level", "C\xe1\xba\xa5p"},
};

// Checks the listed keys and ignores others in the store, so a test for leftovers needs HasKey as
// well. A missing key reads as kAbsentInt and fails.
void ExpectStoredInts(const PrefStore& prefs, const std::vector<StoredInt>& expected) {
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(prefs.GetInt(key, kAbsentInt), value) << key;
    }
}

// Every progress key at its first-run value, for the given items.
std::vector<StoredInt> FirstRunInts(const std::vector<std::int32_t>& itemIds,
                                    std::int32_t unlocked = 1) {
    std::vector<StoredInt> ints = {{"PlayerGold_", 1000},
                                   {"Selected_Level", 0},
                                   {"Unlock_Level", unlocked},
                                   {"SOUND_", 1},
                                   {"MUSIC_", 1}};
    // Two keys an item, so ids {0, 1, 2} give 5 + 6 = 11 entries and an empty list just the first
    // five.
    for (std::int32_t id : itemIds) {
        ints.push_back({"PlayerItem_" + std::to_string(id), 0});
        ints.push_back({"ShopItem_" + std::to_string(id), 20});
    }
    return ints;
}

// Progress as a player would have it after a while.
const std::vector<StoredInt> kPlayedInts = {
    {"PlayerGold_", 1530}, {"PlayerItem_0", 3}, {"ShopItem_0", 17},
    {"PlayerItem_2", 1},   {"ShopItem_2", 0},   {"Selected_Level", 6},
    {"Unlock_Level", 7},   {"SOUND_", 0},       {"MUSIC_", 0},
};

// Overwrites the listed keys and leaves the rest of the store as it was.
void StoreInts(PrefStore& prefs, const std::vector<StoredInt>& ints) {
    for (const auto& [key, value] : ints) {
        prefs.SetInt(key, value);
    }
}

// The key texts are spelled out, as a changed one would cut players off from stored progress: the
// set-up would find the key missing and write its first-run value.
TEST(FirstRunKeysTest, IdKeysArePrefixAndDecimalId) {
    const struct {
        std::int32_t id;
        const char* owned;
        const char* stock;
    } cases[] = {
        {0, "PlayerItem_0", "ShopItem_0"},
        {3, "PlayerItem_3", "ShopItem_3"},
        {10, "PlayerItem_10", "ShopItem_10"},
        {123, "PlayerItem_123", "ShopItem_123"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerItemKey(c.id), c.owned);
        EXPECT_EQ(ShopItemKey(c.id), c.stock);
    }
}

TEST(FirstRunTest, EmptyStoreGetsEveryFirstRunValue) {
    PrefStore prefs = PrefStore::InMemory();
    RunFirstRunInitialisation(prefs, kTwelveItems, kTexts, {});

    ExpectStoredInts(prefs, FirstRunInts(kTwelveItems));
    EXPECT_FALSE(prefs.HasKey("PlayerItem_12"));
    EXPECT_FALSE(prefs.HasKey("ShopItem_12"));
    EXPECT_FALSE(prefs.HasKey("PlayerItem_010"));
    // Nothing in the game writes these.
    for (const char* key : {"removeads", "privacyvalue", "agecheck"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
}

TEST(FirstRunTest, LaterRunsChangeNothingButTheTexts) {
    PrefStore prefs = PrefStore::InMemory();
    RunFirstRunInitialisation(prefs, {kTwelveItems.data(), 3}, kTexts, {});
    StoreInts(prefs, kPlayedInts);
    prefs.SetString("Old Text", "kept");

    const std::vector<TranslationText> newTexts = {
        {"Lock Text", "Locked", "Kh\xc3\xb3\x61 l\xe1\xba\xa1i"},
        {"Dialog Gold", "Gold", "V\xc3\xa0ng"},
    };
    RunFirstRunInitialisation(prefs, {kTwelveItems.data(), 3}, newTexts, {});
    // Unlock_Level is already stored as 7, so the test switch has no effect and 7, not 50, is
    // expected below.
    RunFirstRunInitialisation(prefs, {kTwelveItems.data(), 3}, newTexts, {.test = true});

    ExpectStoredInts(prefs, kPlayedInts);
    // kPlayedInts has no entry for item 1, so its values are still those of the first run.
    ExpectStoredInts(prefs, {{"PlayerItem_1", 0}, {"ShopItem_1", 20}});
    EXPECT_EQ(prefs.GetString("Lock Text"), "Locked");
    EXPECT_EQ(prefs.GetString("Dialog Gold"), "Gold");
    EXPECT_EQ(prefs.GetString("Shops Info"), "Info: ");  // not in the new table: left as it was
    EXPECT_EQ(prefs.GetString("Old Text"), "kept");
}

TEST(FirstRunTest, CleanSwitchRestoresTheFirstRunValues) {
    PrefStore prefs = PrefStore::InMemory();
    RunFirstRunInitialisation(prefs, {kTwelveItems.data(), 3}, kTexts, {});
    StoreInts(prefs, kPlayedInts);
    // The set-up writes neither of these two keys here, so their absence afterwards shows that the
    // store was erased and not just its progress keys reset.
    prefs.SetInt("removeads", 1);
    prefs.SetString("Old Text", "gone");

    // The gold set to 5 at the end of the first visit has to be 1000 again in the second: the
    // clean switch works on each run, not once.
    for (int visit = 0; visit < 2; ++visit) {
        RunFirstRunInitialisation(prefs, {kTwelveItems.data(), 3}, kTexts, {.clean = true});
        ExpectStoredInts(prefs, FirstRunInts({0, 1, 2}));
        EXPECT_FALSE(prefs.HasKey("removeads"));
        EXPECT_FALSE(prefs.HasKey("Old Text"));
        EXPECT_EQ(prefs.GetString("Lock Text"), "Lock");
        prefs.SetInt("PlayerGold_", 5);
    }
}

// The home screen's set-up killed at any write or sync of the save: the reopened save is as it was
// or fully set up, never half-way (with the clean switch: never erased without the first-run
// values written).
TEST(FirstRunTest, ASetUpKilledAnywhereIsSavedWholeOrNotAtAll) {
    const testing_support::PrefsTestFile file;
    const std::string path = file.path().string();
    const std::vector<std::int32_t> items = {0, 1, 2};
    const std::vector<StoredInt> firstRun = FirstRunInts(items);
    const auto stateOf = [](const std::vector<StoredInt>& ints) {
        testing_support::PrefsState state;
        for (const auto& [key, value] : ints) {
            state[key] = value;
        }
        return state;
    };
    // Reads the keys of both lists, with kAbsentInt for a missing one, so the states found and the
    // states expected have the same keys. The texts aren't part of the comparison.
    const auto state = [&](const PrefStore& prefs) {
        testing_support::PrefsState found;
        for (const auto& [key, value] : firstRun) {
            found[key] = prefs.GetInt(key, kAbsentInt);
        }
        for (const auto& [key, value] : kPlayedInts) {
            found[key] = prefs.GetInt(key, kAbsentInt);
        }
        return found;
    };
    testing_support::PrefsState nothing;
    for (const auto& [key, value] : state(PrefStore::InMemory())) {
        nothing[key] = kAbsentInt;
    }
    // PlayerItem_1 and ShopItem_1 aren't in kPlayedInts, so they stay at kAbsentInt here, as in
    // the save the clean case starts from.
    testing_support::PrefsState played = nothing;
    for (const auto& [key, value] : kPlayedInts) {
        played[key] = value;
    }

    const struct {
        const char* name;
        bool stored;
        FirstRunOptions options;
    } cases[] = {{"first run", false, {}}, {"clean switch", true, {.clean = true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first function prepares the save, the second is the set-up to be killed, and state
        // reads the outcome, to be compared with the states before and after. The clean case
        // starts from played progress, so a save erased but not refilled would match neither.
        testing_support::ExpectAllOrNothingAtEveryKill(
            file.path(),
            [&] {
                engine::Log log;
                PrefStore prefs = PrefStore::Open(path, log);
                if (c.stored) {
                    StoreInts(prefs, kPlayedInts);
                }
            },
            [&] {
                engine::Log log;
                PrefStore prefs = PrefStore::Open(path, log);
                RunFirstRunInitialisation(prefs, items, kTexts, c.options);
            },
            state, c.stored ? played : nothing, stateOf(firstRun));
    }
}

// The switch changes the value written for a missing Unlock_Level, 50 in place of 1, and leaves a
// stored 3 alone. With the clean switch as well, the erasing comes first, so the key is missing by
// then and becomes 50.
TEST(FirstRunTest, TestSwitchUnlocksFiftyOnlyOnAFirstRun) {
    const struct {
        const char* name;
        bool storedBefore;
        FirstRunOptions options;
        std::int32_t unlocked;
    } cases[] = {
        {"fresh store", false, {.test = true}, 50},
        {"fresh store without the switch", false, {}, 1},
        {"unlock already stored", true, {.test = true}, 3},
        {"unlock stored, erased by the clean switch", true, {.clean = true, .test = true}, 50},
    };
    for (const auto& c : cases) {
        PrefStore prefs = PrefStore::InMemory();
        if (c.storedBefore) {
            prefs.SetInt("Unlock_Level", 3);
        }
        RunFirstRunInitialisation(prefs, kTwelveItems, kTexts, c.options);
        EXPECT_EQ(prefs.GetInt("Unlock_Level", kAbsentInt), c.unlocked) << c.name;
    }
}

// A key counts as missing by its absence, not its value, and each is judged alone. A stored stock
// of 0 stays 0 and a MUSIC_ of 2 isn't turned into 1, while a lost ShopItem_0 goes back to 20
// beside a kept PlayerItem_0 of 4.
TEST(FirstRunTest, MissingKeysAreFilledInAndPresentOnesKept) {
    const struct {
        const char* name;
        std::vector<StoredInt> before;
        std::vector<std::int32_t> items;
        std::vector<StoredInt> after;
    } cases[] = {
        {"an item added to the table later",
         {{"PlayerGold_", 700},
          {"PlayerItem_0", 2},
          {"ShopItem_0", 15},
          {"PlayerItem_1", 0},
          {"ShopItem_1", 20}},
         {0, 1, 2},
         {{"PlayerGold_", 700},
          {"PlayerItem_0", 2},
          {"ShopItem_0", 15},
          {"PlayerItem_1", 0},
          {"ShopItem_1", 20},
          {"PlayerItem_2", 0},
          {"ShopItem_2", 20}}},
        {"a lost stock of a known item",
         {{"PlayerGold_", 700}, {"PlayerItem_0", 4}},
         {0},
         {{"PlayerGold_", 700}, {"PlayerItem_0", 4}, {"ShopItem_0", 20}}},
        {"gold lost, items kept",
         {{"PlayerItem_0", 4}, {"ShopItem_0", 9}},
         {0},
         {{"PlayerGold_", 1000}, {"PlayerItem_0", 4}, {"ShopItem_0", 9}}},
        {"gold stored, level keys missing",
         {{"PlayerGold_", 1200}, {"Selected_Level", 2}},
         {0},
         {{"PlayerGold_", 1200},
          {"Selected_Level", 2},
          {"Unlock_Level", 1},
          {"SOUND_", 1},
          {"MUSIC_", 1}}},
        {"switches off and a zero stock stay",
         {{"SOUND_", 0}, {"MUSIC_", 2}, {"ShopItem_0", 0}},
         {0},
         {{"SOUND_", 0}, {"MUSIC_", 2}, {"ShopItem_0", 0}, {"PlayerGold_", 1000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore prefs = PrefStore::InMemory();
        StoreInts(prefs, c.before);
        RunFirstRunInitialisation(prefs, c.items, {}, {});
        ExpectStoredInts(prefs, c.after);
    }
}

TEST(FirstRunTest, TextsFollowTheDeviceLanguage) {
    const struct {
        bool vietnamese;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {"Lock", "Info: ", "Level"}},
        {true, {"Kh\xc3\xb3\x61", "Th\xc3\xb4ng tin: ", "C\xe1\xba\xa5p"}},
    };
    for (const auto& c : cases) {
        PrefStore prefs = PrefStore::InMemory();
        RunFirstRunInitialisation(prefs, kTwelveItems, kTexts, {.vietnamese = c.vietnamese});
        for (std::size_t i = 0; i < kTexts.size(); ++i) {
            EXPECT_EQ(prefs.GetString(kTexts[i].key, kAbsentText), c.expected[i])
                << kTexts[i].key << (c.vietnamese ? " (vi)" : " (en)");
        }
    }
}

// Unlike the numbers, a text already stored is overwritten; otherwise the old language would stay
// after the device's had changed.
TEST(FirstRunTest, DeviceLanguageChangeReplacesTheTexts) {
    PrefStore prefs = PrefStore::InMemory();
    RunFirstRunInitialisation(prefs, kTwelveItems, kTexts, {.vietnamese = true});
    RunFirstRunInitialisation(prefs, kTwelveItems, kTexts, {.vietnamese = false});
    EXPECT_EQ(prefs.GetString("Shops Info"), "Info: ");
}

TEST(FirstRunTest, LaterEntryWithTheSameKeyWins) {
    const std::vector<TranslationText> texts = {
        {"On", "On", "B\xe1\xba\xadt"},
        {"Off", "Off", "T\xe1\xba\xaft"},
        {"On", "Yes", "C\xc3\xb3"},
    };
    // The later On entry has to win in both languages, and the Off entry between the two has to
    // keep its own text.
    for (const bool vietnamese : {false, true}) {
        PrefStore prefs = PrefStore::InMemory();
        RunFirstRunInitialisation(prefs, {}, texts, {.vietnamese = vietnamese});
        EXPECT_EQ(prefs.GetString("On"), vietnamese ? "C\xc3\xb3" : "Yes");
        EXPECT_EQ(prefs.GetString("Off"), vietnamese ? "T\xe1\xba\xaft" : "Off");
    }
}

TEST(FirstRunTest, EmptyTextIsStoredAndHidesTheReadersDefault) {
    const std::vector<TranslationText> texts = {
        {"Lock Text", "", "Kh\xc3\xb3\x61"},
        {"Shops Price", "Price: ", ""},
    };
    const struct {
        bool vietnamese;
        const char* emptyKey;
        const char* readerDefault;
    } cases[] = {
        {false, "Lock Text", "Lock"},
        {true, "Shops Price", "Price: "},
    };
    for (const auto& c : cases) {
        PrefStore prefs = PrefStore::InMemory();
        // With an older text stored first, a set-up that skipped empty texts would leave it in
        // place and fail below. The empty text has to replace it, and reading it back gives "" and
        // not the reader's default, which stands in for missing keys alone.
        prefs.SetString(c.emptyKey, "from an earlier visit");
        RunFirstRunInitialisation(prefs, {}, texts, {.vietnamese = c.vietnamese});
        EXPECT_TRUE(prefs.HasKey(c.emptyKey)) << c.emptyKey;
        EXPECT_EQ(prefs.GetString(c.emptyKey, c.readerDefault), "") << c.emptyKey;
    }
}

}  // namespace
