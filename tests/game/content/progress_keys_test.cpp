/*
 * Checks game::IsProgressKey against a table of keys, each paired with the answer it must give.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/content/PrefKeys.h"

namespace {

TEST(ProgressKeysTest, EveryKeyOfTheSavedProgressIsKnown) {
    struct Case {
        const char* key;
        bool progress;
    };
    // A numbered key needs a whole number after its prefix: "PlayerItem_12" passes, while
    // "PlayerItem_" and "ShopItem_x" do not. The number may be negative, as in "ShopItem_-1".
    // "PlayerGold" fails for lack of its last underscore.
    const Case cases[] = {
        {"PlayerGold_", true},      {"Selected_Level", true},
        {"Unlock_Level", true},     {"SOUND_", true},
        {"MUSIC_", true},           {"removeads", true},
        {"privacyvalue", true},     {"agecheck", true},
        {"PlayerItem_0", true},     {"PlayerItem_12", true},
        {"ShopItem_3", true},       {"ShopItem_-1", true},
        {"PlayerItem_", false},     {"ShopItem_x", false},
        {"PlayerGold", false},      {"Level Text", false},
        {"Shops Amount", false},    {"", false},
        {"Hedgerow_Stars_0", true}, {"Hedgerow_Stars_12", true},
        {"Hedgerow_Stars_", false}, {"Hedgerow_Language", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::IsProgressKey(c.key), c.progress) << '"' << c.key << '"';
    }
}

}  // namespace
