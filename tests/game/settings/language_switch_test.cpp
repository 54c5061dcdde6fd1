#include <memory>
#include <optional>
#include <string>

#include "../menus/menu_scene_fixture.h"
#include "engine/data/Assets.h"
#include "game/content/MutilLangue.h"
#include "game/menus/HomeManager.h"
#include "game/settings/Setting.h"

namespace {

using menu_testing::MenuSceneTest;

constexpr const char* kLanguageKey = "Hedgerow_Language";
constexpr const char* kTitle = "Popups/Setting/Plate/Title";  // a translated scene text
constexpr const char* kMusicState = "Popups/Setting/Musics/Switch/State";  // built by code
constexpr const char* kShopContent = "Popups/ShopPanel/Lines/Content";     // built by the shop

class LanguageSwitchTest : public MenuSceneTest {
  protected:
    std::optional<std::string> Stored() {
        if (!t.prefs.HasKey(kLanguageKey)) {
            return std::nullopt;
        }
        return t.prefs.GetString(kLanguageKey);
    }
    // One visit of a home controller with the shipped translations.
    void VisitHome(bool clean) {
        engine::GameObject& home = World().CreateObject("Home");
        home.SetActive(false);
        auto* manager = home.AddComponent<game::HomeManager>();
        manager->cleanData = clean;
        std::string error;
        manager->_langueData = engine::AssetRef<game::MutilLangue>(
            t.assets->TryLoad<game::MutilLangue>("tables/MutilLangue.json", error),
            "tables/MutilLangue.json");
        home.SetActive(true);
        t.world().Destroy(home);
        t.Step();
    }
};

// Which language the home screen copies into the store: the one the player chose, else the
// device's; --lang wins for its run without storing; the clean switch forgets the choice.
TEST_F(LanguageSwitchTest, TheHomeScreenCopiesTheChosenOrElseTheDevicesLanguage) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: nothing stored
        bool deviceVietnamese;
        bool chosenForRun;  // the language came from --lang
        bool clean;         // the home screen's clean switch
        const char* settingsText;
        const char* storedAfter;  // nullptr: absent
    };
    const Case cases[] = {
        {"nothing stored, device en", nullptr, false, false, false, "Settings", nullptr},
        {"nothing stored, device vi", nullptr, true, false, false, "Cài đặt", nullptr},
        {"stored vi, device en", "vi", false, false, false, "Cài đặt", "vi"},
        {"stored en, device vi", "en", true, false, false, "Settings", "en"},
        {"an unknown stored value follows the device", "de", true, false, false, "Cài đặt", "de"},
        {"--lang en wins over stored vi", "vi", false, true, false, "Settings", "vi"},
        {"--lang vi wins over stored en", "en", true, true, false, "Cài đặt", "en"},
        {"the clean switch forgets the choice", "vi", false, false, true, "Settings", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.prefs.DeleteAll();
        World().AddSystem(
            std::make_unique<game::DeviceLanguage>(c.deviceVietnamese, c.chosenForRun));
        if (c.stored != nullptr) {
            t.prefs.SetString(kLanguageKey, c.stored);
        }
        VisitHome(c.clean);
        EXPECT_EQ(t.prefs.GetString("Settings"), c.settingsText);
        EXPECT_EQ(Stored(),
                  c.storedAfter ? std::optional<std::string>(c.storedAfter) : std::nullopt);
    }
}

// A press copies the texts of the language into the store, stores the choice and changes every
// translated text on screen at once, without waiting for a frame; the next visit keeps it.
TEST_F(LanguageSwitchTest, APressAppliesTheLanguageAtOnceAndStoresIt) {
    struct Case {
        bool deviceVietnamese;
        const char* button;
        const char* stored;
        const char* title;
        const char* on;
        const char* info;
    };
    for (const Case& c : {Case{false, "Vietnamese", "vi", "Cài đặt", "Bật", "Thông tin: "},
                          Case{true, "English", "en", "Settings", "On", "Info: "}}) {
        SCOPED_TRACE(c.button);
        t.prefs.DeleteAll();
        World().AddSystem(std::make_unique<game::DeviceLanguage>(c.deviceVietnamese));
        OpenAndStep("Menu");
        Click("Popups/ShopPanel/Cards/ShopCard0");
        const std::string infoBefore = TextOf(kShopContent);
        EXPECT_NE(TextOf(kTitle), c.title);
        const int presses = Presses();

        Click(std::string("Popups/Setting/Languages/") + c.button);
        EXPECT_EQ(Stored(), std::optional<std::string>(c.stored));
        EXPECT_EQ(t.prefs.GetString("Settings"), c.title) << "the store holds the new texts";
        EXPECT_EQ(t.prefs.GetString("Lock Text"), c.deviceVietnamese ? "Locked" : "Đã khóa");
        EXPECT_EQ(TextOf(kTitle), c.title);
        EXPECT_EQ(TextOf(kMusicState), c.on);
        EXPECT_EQ(TextOf(kShopContent).rfind(c.info, 0), 0u) << TextOf(kShopContent);
        EXPECT_NE(TextOf(kShopContent), infoBefore);
        EXPECT_EQ(Presses(), presses + 1);

        OpenAndStep("Menu");
        EXPECT_EQ(TextOf(kTitle), c.title) << "the next visit keeps the choice";
    }
}

// A text whose key the store no longer holds goes back to its authored text, not to the text it
// showed before the press.
TEST_F(LanguageSwitchTest, ARefreshedTextWithoutAStoredTextShowsItsAuthoredText) {
    UseLanguage(true);
    OpenAndStep("Menu");
    ASSERT_EQ(TextOf(kTitle), "Cài đặt");
    t.prefs.DeleteAll();
    Object("Popups/Setting").GetComponent<game::Setting>()->_langueData = {};  // copies nothing
    Click("Popups/Setting/Languages/English");
    EXPECT_EQ(TextOf(kTitle), "Settings");
    EXPECT_EQ(Stored(), std::optional<std::string>("en"));
}

}  // namespace
