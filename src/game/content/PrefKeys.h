#pragma once

// Every key the game keeps in the preference store, the first-run values, and the default each
// reader passes for an absent key. Readers of one key do not always agree on the default; each
// reader uses its own constant from here.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// --- progress and settings: ints ---------------------------------------------------------------

inline constexpr std::string_view kPlayerGoldKey = "PlayerGold_";
inline constexpr std::string_view kPlayerItemPrefix = "PlayerItem_";  // + magic item id: owned
inline constexpr std::string_view kShopItemPrefix = "ShopItem_";      // + magic item id: stock
inline constexpr std::string_view kSelectedLevelKey = "Selected_Level";
inline constexpr std::string_view kUnlockLevelKey = "Unlock_Level";
inline constexpr std::string_view kSoundKey = "SOUND_";
inline constexpr std::string_view kMusicKey = "MUSIC_";
// Only ever read: nothing in the game writes these three.
inline constexpr std::string_view kRemoveAdsKey = "removeads";
inline constexpr std::string_view kPrivacyValueKey = "privacyvalue";
inline constexpr std::string_view kAgeCheckKey = "agecheck";  // a string
// The game's own: the best star count (0 to 3) of each level, + the level's position.
inline constexpr std::string_view kStarsPrefix = "Hedgerow_Stars_";
// The game's own: the language the player chose in the settings panel, a string "en" or "vi";
// absent (or anything else) follows the device's language.
inline constexpr std::string_view kLanguageKey = "Hedgerow_Language";
inline constexpr std::string_view kLanguageEnglish = "en";
inline constexpr std::string_view kLanguageVietnamese = "vi";

// The id in decimal without leading zeros, directly after the prefix: "PlayerItem_3".
inline std::string PlayerItemKey(std::int32_t itemId) {
    return std::string(kPlayerItemPrefix) + std::to_string(itemId);
}
inline std::string ShopItemKey(std::int32_t itemId) {
    return std::string(kShopItemPrefix) + std::to_string(itemId);
}
inline std::string StarsKey(std::int32_t levelPosition) {
    return std::string(kStarsPrefix) + std::to_string(levelPosition);
}

// Whether a key is one of the progress and settings keys above (an owned count, a stock or a
// level's stars with any id included): a translated text stored under it would replace that
// progress.
inline bool IsProgressKey(std::string_view key) {
    for (const std::string_view whole :
         {kPlayerGoldKey, kSelectedLevelKey, kUnlockLevelKey, kSoundKey, kMusicKey, kRemoveAdsKey,
          kPrivacyValueKey, kAgeCheckKey, kLanguageKey}) {
        if (key == whole) {
            return true;
        }
    }
    for (const std::string_view prefix : {kPlayerItemPrefix, kShopItemPrefix, kStarsPrefix}) {
        if (key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix) {
            std::string_view id = key.substr(prefix.size());
            if (id.front() == '-') {
                id.remove_prefix(1);
            }
            if (!id.empty() && id.find_first_not_of("0123456789") == std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

// "SOUND_" and "MUSIC_": anything other than kSwitchOn counts as off.
inline constexpr std::int32_t kSwitchOn = 1;
inline constexpr std::int32_t kSwitchOff = 0;

// --- first-run values ------------------------------------------------------------------------

inline constexpr std::int32_t kFirstRunGold = 1000;
inline constexpr std::int32_t kFirstRunOwned = 0;
inline constexpr std::int32_t kFirstRunStock = 20;
inline constexpr std::int32_t kFirstRunSelectedLevel = 0;
inline constexpr std::int32_t kFirstRunUnlockLevel = 1;
inline constexpr std::int32_t kFirstRunUnlockLevelTest = 50;  // the home screen's test switch
inline constexpr std::int32_t kFirstRunSound = kSwitchOn;
inline constexpr std::int32_t kFirstRunMusic = kSwitchOn;

// --- defaults of the readers, for an absent key ------------------------------------------------

// "PlayerGold_"
inline constexpr std::int32_t kGoldDefaultBattle = 0;   // battle set-up
inline constexpr std::int32_t kGoldDefaultHome = 1000;  // home gold display as the scene opens
// Home gold display after the shop closes or a gift is confirmed.
inline constexpr std::int32_t kGoldDefaultHomeAfterShop = 10000;
inline constexpr std::int32_t kGoldDefaultShop = 1000;  // shop display, purchase and refresh
inline constexpr std::int32_t kGoldDefaultGift = 1000;  // a granted gift, home and battle

// "PlayerItem_" + id
inline constexpr std::int32_t kOwnedDefaultPreBattle = 0;  // pre-battle magic bar
inline constexpr std::int32_t kOwnedDefaultSkillBar = 0;   // in-battle skill bar and casting
inline constexpr std::int32_t kOwnedDefaultShop = 0;

// "ShopItem_" + id
inline constexpr std::int32_t kStockDefaultDisplay = 0;   // shop display and refresh
inline constexpr std::int32_t kStockDefaultPurchase = 1;  // a purchase

// "Selected_Level"
inline constexpr std::int32_t kSelectedLevelDefaultBattle = 0;

// "Unlock_Level"
inline constexpr std::int32_t kUnlockDefaultBattle = 0;
inline constexpr std::int32_t kUnlockDefaultLevelSelect = 1;

// "SOUND_"
inline constexpr std::int32_t kSoundDefaultSettings = 1;  // settings panel
inline constexpr std::int32_t kSoundDefaultPlayer = 1;    // sound player
inline constexpr std::int32_t kSoundDefaultEffects = 1;   // the own sound of effect objects

// "MUSIC_"
inline constexpr std::int32_t kMusicDefaultSettings = 1;
inline constexpr std::int32_t kMusicDefaultPlayer = 1;

// Ads controller
inline constexpr std::int32_t kRemoveAdsDefault = 0;
inline constexpr std::int32_t kPrivacyValueDefault = 0;
inline constexpr std::string_view kAgeCheckDefault = "";

// --- translated texts: strings, copied in from the translation table -----------------------------

inline constexpr std::string_view kLevelTextKey = "Level Text";  // the battle's level line
inline constexpr std::string_view kLevelTextDefault = "1";

inline constexpr std::string_view kDialogGoldKey = "Dialog Gold";  // unit after the gold numbers
inline constexpr std::string_view kDialogGoldDefault = "";

inline constexpr std::string_view kLockTextKey = "Lock Text";  // locked plant cards
inline constexpr std::string_view kLockTextDefault = "Lock";

inline constexpr std::string_view kShopsInfoKey = "Shops Info";
inline constexpr std::string_view kShopsInfoDefault = "Info: ";

inline constexpr std::string_view kShopsPriceKey = "Shops Price";
inline constexpr std::string_view kShopsPriceDefault = "Price: ";

// One key for both shop lines; only their defaults differ.
inline constexpr std::string_view kShopsAmountKey = "Shops Amount";
inline constexpr std::string_view kShopsAmountDefaultStock = "Shops Amount";
inline constexpr std::string_view kShopsAmountDefaultOwned = "Amount: ";

inline constexpr std::string_view kOnKey = "On";  // settings switches
inline constexpr std::string_view kOnDefault = "";
inline constexpr std::string_view kOffKey = "Off";
inline constexpr std::string_view kOffDefault = "";

// Texts keyed by a content record's field: a plant's name, info, powerInfo and soulInfo, and a
// magic item's noidung.
inline constexpr std::string_view kRecordTextDefault = "";

}  // namespace game
