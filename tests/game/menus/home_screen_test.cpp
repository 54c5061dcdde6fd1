/*
 * Opens the shipped Menu scene, presses its buttons by object path, and compares the stored
 * numbers, the texts, the dialogs' "show" flags and the requested scene with what is expected.
 * Entries a test needs beforehand go into t.prefs before the scene opens, because opening fills in
 * missing keys and writes the gold bar. Open alone checks what is ready as soon as the scene has
 * loaded, while OpenAndStep also runs a first frame. The last test goes on from the menu to the
 * battle scene, which shares the same store.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/admobads.h"
#include "game/menus/HomeManager.h"
#include "game/menus/MenuDialogs.h"
#include "game/settings/MultiLangue.h"
#include "menu_scene_fixture.h"

namespace {

using menu_testing::MenuSceneTest;

// Ids run from 0 to 6, so "PlayerItem_7" is the first key that must not appear. The tests below
// also write 6 and 7 as literals, which do not follow this constant.
constexpr int kItems = 7;  // the magic items of the shipped table

class HomeScreenTest : public MenuSceneTest {
  protected:
    game::HomeManager& Home() { return *Object("Home").GetComponent<game::HomeManager>(); }
    std::string Gold() { return TextOf("Canvas/GoldBar/Amount"); }
};

// What the store holds after a visit of the home screen, by what it held before.
TEST_F(HomeScreenTest, PreparesTheStoreOnEveryVisit) {
    // Items 0 and 6 are the first and the last of the table, so checking both by value covers the
    // two ends of the range that the screen has to fill.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> before;
        int gold, owned0, stock0, owned6, stock6, selected, unlocked;
    };
    // Each key is filled on its own. In the second case 555 gold and 3 owned stay as they were
    // while the absent Unlock_Level becomes 1, so one gap must not reset the whole store. In the
    // third, item 6 has no entries and gets 0 owned and 20 in stock beside item 0's kept 1 and 5.
    const std::vector<Case> cases = {
        {"first launch", {}, 1000, 0, 20, 0, 20, 0, 1},
        {"only Unlock_Level missing",
         {{"PlayerGold_", 555},
          {"PlayerItem_0", 3},
          {"ShopItem_0", 7},
          {"PlayerItem_6", 2},
          {"ShopItem_6", 1},
          {"Selected_Level", 4},
          {"SOUND_", 0},
          {"MUSIC_", 0}},
         555,
         3,
         7,
         2,
         1,
         4,
         1},
        // An item added to the table after the first run gets its own count and stock.
        {"an item never stored",
         {{"PlayerGold_", 80}, {"PlayerItem_0", 1}, {"ShopItem_0", 5}, {"Unlock_Level", 3}},
         80,
         1,
         5,
         0,
         20,
         0,
         3},
        {"nothing missing",
         {{"PlayerGold_", 9},
          {"PlayerItem_0", 9},
          {"ShopItem_0", 9},
          {"PlayerItem_6", 9},
          {"ShopItem_6", 9},
          {"Selected_Level", 9},
          {"Unlock_Level", 9}},
         9,
         9,
         9,
         9,
         9,
         9,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.prefs.DeleteAll();
        for (const auto& [key, value] : c.before) {
            t.prefs.SetInt(key, value);
        }
        // No frame is stepped here: the store and the gold bar have to be right as soon as the
        // load returns.
        Open("Menu");
        EXPECT_EQ(Int("PlayerGold_"), c.gold);
        EXPECT_EQ(Int("PlayerItem_0"), c.owned0);
        EXPECT_EQ(Int("ShopItem_0"), c.stock0);
        EXPECT_EQ(Int("PlayerItem_6"), c.owned6);
        EXPECT_EQ(Int("ShopItem_6"), c.stock6);
        EXPECT_EQ(Int("Selected_Level"), c.selected);
        EXPECT_EQ(Int("Unlock_Level"), c.unlocked);
        EXPECT_EQ(Gold(), std::to_string(c.gold)) << "the gold bar as the screen opens";
        // Starts at 1 because item 0 is compared by value above, where an absent key would read as
        // -999 and fail.
        for (int id = 1; id < kItems; ++id) {
            EXPECT_TRUE(t.prefs.HasKey("PlayerItem_" + std::to_string(id))) << id;
            EXPECT_TRUE(t.prefs.HasKey("ShopItem_" + std::to_string(id))) << id;
        }
        EXPECT_FALSE(t.prefs.HasKey("PlayerItem_7"));
        // Checks presence alone, since the second case stores 0 for both switches and the others
        // leave them out.
        EXPECT_TRUE(t.prefs.HasKey("SOUND_"));
        EXPECT_TRUE(t.prefs.HasKey("MUSIC_"));
    }
}

// The development switches of the scene: an erased store on every visit, 50 open levels.
TEST_F(HomeScreenTest, DevelopmentSwitches) {
    // With testUnlock the 50 is a starting value and not an override: after an erase Unlock_Level
    // becomes 50, but the stored 6 of the third case stays 6. Stars of -999 are the fallback of
    // Int, meaning that the key is gone.
    struct Case {
        bool clean, test;
        int gold, owned, unlocked, stars;
    };
    for (const Case& c : {Case{true, false, 1000, 0, 1, -999}, Case{true, true, 1000, 0, 50, -999},
                          Case{false, true, 400, 4, 6, 2}}) {
        SCOPED_TRACE(std::to_string(c.clean) + std::to_string(c.test));
        t.prefs.DeleteAll();
        t.prefs.SetInt("PlayerGold_", 400);
        t.prefs.SetInt("PlayerItem_2", 4);
        t.prefs.SetInt("Unlock_Level", 6);
        t.prefs.SetInt("Hedgerow_Stars_3", 2);
        engine::GameObject& home = World().CreateObject("Home");
        // The object is off while it is put together, so the switches and the table are set before
        // SetActive(true) lets the manager start. Adding the component to an active object could
        // run it with its default switches.
        home.SetActive(false);
        auto* manager = home.AddComponent<game::HomeManager>();
        manager->cleanData = c.clean;
        manager->testUnlock = c.test;
        std::string error;
        manager->_shopData = engine::AssetRef<game::DataShop>(
            t.assets->TryLoad<game::DataShop>("tables/DataShop.json", error),
            "tables/DataShop.json");
        home.SetActive(true);
        EXPECT_EQ(Int("PlayerGold_"), c.gold);
        EXPECT_EQ(Int("PlayerItem_2"), c.owned);
        EXPECT_EQ(Int("Unlock_Level"), c.unlocked);
        EXPECT_EQ(Int("Hedgerow_Stars_3"), c.stars) << "the clean switch erases the stars too";
        // Each case makes its own "Home", so the old one is destroyed and a frame is run before
        // the next is created.
        t.world().Destroy(home);
        t.Step();
    }
}

// The best stars of every level of the table, added up; a bad stored count reads within 0 and 3,
// and a key beyond the last level is no level's.
TEST_F(HomeScreenTest, ShowsTheStarsEarnedOverAllLevels) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> stored;
        const char* total;
    };
    // The second case adds 3 + 1 + 2 = 6, with key 29 being the last of the 30 levels. In the
    // third, 9 counts as 3, -4 counts as 0 and key 30 is left out, which gives 3.
    const Case cases[] = {
        {"none earned", {}, "0"},
        {"three levels",
         {{"Hedgerow_Stars_0", 3}, {"Hedgerow_Stars_1", 1}, {"Hedgerow_Stars_29", 2}},
         "6"},
        {"bad counts and a key past the levels",
         {{"Hedgerow_Stars_0", 9}, {"Hedgerow_Stars_1", -4}, {"Hedgerow_Stars_30", 3}},
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.prefs.DeleteAll();
        for (const auto& [key, value] : c.stored) {
            t.prefs.SetInt(key, value);
        }
        Open("Menu");
        EXPECT_EQ(TextOf("Canvas/StarBar/Amount"), c.total);
        EXPECT_EQ(Gold(), "1000") << "the gold beside it as before";
    }
}

// The "stale" text must be replaced. Unlike the counts, which are kept once stored, the language
// texts are written again when the menu opens.
TEST_F(HomeScreenTest, EnglishDeviceShowsEnglishTexts) {
    t.prefs.SetString("Level Text", "stale");
    OpenAndStep("Menu");
    EXPECT_EQ(t.prefs.GetString("Level Text"), "Level ");
    EXPECT_EQ(TextOf("Canvas/PlayButton/Label"), "Play");
}

TEST_F(HomeScreenTest, VietnameseDeviceShowsVietnameseTexts) {
    // Has to come before the scene is opened: the fixture hands the language to the world once,
    // when World() is first called, and a later change would have no effect.
    UseLanguage(true);
    OpenAndStep("Menu");
    EXPECT_EQ(t.prefs.GetString("Level Text"), "Màn ");
    EXPECT_EQ(TextOf("Canvas/PlayButton/Label"), "Chơi");
}

TEST_F(HomeScreenTest, AKeyMissingFromTheTableKeepsTheAuthoredText) {
    OpenAndStep("Menu");
    // The label is added after the menu has run a frame, so the language texts are already in the
    // store and the key is missing from a filled table, not from an empty one.
    engine::GameObject& label = World().CreateObject("Label");
    label.AddComponent<engine::Text>()->text = "authored";
    label.AddComponent<game::MultiLangue>()->KeyLangue = "No Such Key";
    t.Step();
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, "authored");
}

TEST_F(HomeScreenTest, ButtonsOpenTheirPanelsWithThePressEffect) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c : {Case{"Canvas/ShopButton", "Popups/ShopPanel"},
                          Case{"Canvas/SettingButton", "Popups/Setting"},
                          Case{"Canvas/ExitButton", "Popups/Quit"}}) {
        SCOPED_TRACE(c.button);
        OpenAndStep("Menu");
        // The press count is compared as a difference, because Presses() counts every "Press"
        // object still at the root of the world.
        const int before = Presses();
        EXPECT_FALSE(ShowBool(c.panel));
        Click(c.button);
        EXPECT_TRUE(ShowBool(c.panel));
        EXPECT_EQ(Presses(), before + 1);
    }
}

// Closing the shop reads the gold from the store again, so a change made while the panel was open
// reaches the bar.
TEST_F(HomeScreenTest, ClosingTheShopShowsTheStoredGoldWithItsOwnDefault) {
    OpenAndStep("Menu");
    Click("Canvas/ShopButton");
    t.prefs.SetInt("PlayerGold_", 777);
    Click("Popups/ShopPanel/Close");
    EXPECT_FALSE(ShowBool("Popups/ShopPanel"));
    EXPECT_EQ(Gold(), "777");
    // With no stored gold, closing shows 10000, whereas opening the menu starts with 1000. The two
    // defaults are separate, and this test pins the one used on closing. The second press works on
    // a closed panel because Click calls the button directly.
    t.prefs.DeleteKey("PlayerGold_");
    Click("Popups/ShopPanel/Close");
    EXPECT_EQ(Gold(), "10000");
}

TEST_F(HomeScreenTest, PlayLeadsToTheLevelSelect) {
    OpenAndStep("Menu");
    engine::GameObject& play = Object("Canvas/PlayButton");
    // The handler is called directly, as the play button is driven by its own mouse method and not
    // by Click. It only asks for the scene, and the change happens in the next frame.
    play.GetComponent<game::PlayButton>()->OnMouseUpAsButton();
    EXPECT_EQ(RequestedScene(), "Level");
    t.Step();
    EXPECT_EQ(t.world().sceneName(), "Level");
}

TEST_F(HomeScreenTest, TheGiftGrantsOneHundredGoldPerClosedAd) {
    OpenAndStep("Menu");
    // No ad loaded: the press registers the callback and grants nothing.
    Click("Canvas/Gift");
    EXPECT_EQ(Int("PlayerGold_"), 1000);
    EXPECT_FALSE(ShowBool("Popups/OKGiftBox"));
    game::admobads* ads = game::admobads::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->callBackObj.get(), &Object("Home"));
    EXPECT_EQ(ads->callBackFunction, "IncreateRuby");
    // Two ads watched in a row: the ads controller delivers the callback by name.
    for (int gold : {1100, 1200}) {
        // One press of the gift button serves both rounds: 1000 + 100 gives 1100, and the second
        // message gives 1200, so granting must not depend on a new press.
        t.world().SendMessage(*ads->callBackObj, ads->callBackFunction);
        EXPECT_EQ(Int("PlayerGold_"), gold);
        EXPECT_TRUE(ShowBool("Popups/OKGiftBox"));
    }
    EXPECT_EQ(Gold(), "1000") << "the bar waits for the popup's OK";
    Click("Popups/OKGiftBox/OK");
    EXPECT_FALSE(ShowBool("Popups/OKGiftBox"));
    EXPECT_EQ(Gold(), "1200");
    EXPECT_EQ(TextOf("Popups/ShopPanel/Gold/Amount"), "1200") << "the shop's own gold display";
}

TEST_F(HomeScreenTest, TheGiftStopsAtTheLargestGold) {
    constexpr int kLargest = std::numeric_limits<int32_t>::max();
    // The first gift would reach 2147483617 + 100 = 2147483717, which is past the largest 32-bit
    // number, so the gold stops at 2147483647. The second gift starts from that limit and must
    // leave it unchanged.
    t.prefs.SetInt("PlayerGold_", kLargest - 30);
    OpenAndStep("Menu");
    Click("Canvas/Gift");
    game::admobads* ads = game::admobads::Instance();
    ASSERT_NE(ads, nullptr);
    for (int ad = 0; ad < 2; ++ad) {
        t.world().SendMessage(*ads->callBackObj, ads->callBackFunction);
        EXPECT_EQ(Int("PlayerGold_"), kLargest);
    }
}

TEST_F(HomeScreenTest, TheDecorationPlaysOnceAndIsGone) {
    OpenAndStep("Menu");
    ASSERT_TRUE(Has("Canvas/ImageDrop"));
    auto* drop = Object("Canvas/ImageDrop").GetComponent<engine::Animator>();
    EXPECT_EQ(drop->CurrentState(), "waiting");
    // Steps just past the end of the start window at 1.2 s. The later steps bring the time to
    // about 8.25 s, when the object must still exist, and to about 9.05 s, when it must be gone.
    t.StepSeconds(1.25);
    EXPECT_NE(drop->CurrentState(), "waiting") << "played between 0.6 s and 1.2 s";
    t.StepSeconds(7.0);
    EXPECT_TRUE(Has("Canvas/ImageDrop"));
    t.StepSeconds(0.8);
    EXPECT_FALSE(Has("Canvas/ImageDrop"));
}

TEST_F(HomeScreenTest, AShadeLiesBehindEveryOpenDialog) {
    OpenAndStep("Menu");
    EXPECT_FALSE(Object("Popups/Shade").activeSelf());
    // The flags are set directly, so the shade is tied to the dialogs' state and not to the
    // buttons that open them. Each dialog is closed again before the next, which shows that each
    // one can raise the shade by itself.
    for (const char* dialog : {"Quit", "Setting", "ShopPanel", "GiftBox", "OKGiftBox"}) {
        SCOPED_TRACE(dialog);
        Object(std::string("Popups/") + dialog)
            .GetComponent<engine::Animator>()
            ->SetBool("show", true);
        t.Step();
        EXPECT_TRUE(Object("Popups/Shade").activeSelf());
        Object(std::string("Popups/") + dialog)
            .GetComponent<engine::Animator>()
            ->SetBool("show", false);
        t.Step();
        EXPECT_FALSE(Object("Popups/Shade").activeSelf());
    }
}

TEST_F(HomeScreenTest, ExitDialog) {
    OpenAndStep("Menu");
    Click("Canvas/ExitButton");
    // Taken after the first exit press, so the final comparison spans No, the second exit press
    // and Yes.
    const int presses = Presses();
    Click("Popups/Quit/No");
    EXPECT_FALSE(ShowBool("Popups/Quit"));
    EXPECT_EQ(RequestedScene(), "");
    Click("Canvas/ExitButton");
    Click("Popups/Quit/Yes");
    EXPECT_FALSE(ShowBool("Popups/Quit"));
    EXPECT_EQ(RequestedScene(), "Finish");
    EXPECT_EQ(Presses(), presses + 1) << "only the exit button itself";
}

TEST_F(HomeScreenTest, GiftBoxWithoutAnAdOpensTheNoGiftBox) {
    OpenAndStep("Menu");
    Click("Canvas/Chest");
    EXPECT_TRUE(ShowBool("Popups/GiftBox"));
    Click("Popups/GiftBox/OK");
    EXPECT_FALSE(ShowBool("Popups/GiftBox"));
    // The box must still be closed after 0.05 s and open after 0.05 + 0.07 = 0.12 s, which
    // brackets the 0.1 s delay.
    t.StepSeconds(0.05);
    EXPECT_FALSE(ShowBool("Popups/NoGiftBox"));
    t.StepSeconds(0.07);
    EXPECT_TRUE(ShowBool("Popups/NoGiftBox")) << "0.1 s after the press";
    EXPECT_EQ(game::admobads::Instance()->callBackFunction, "");
    Click("Popups/NoGiftBox/OK");
    EXPECT_FALSE(ShowBool("Popups/NoGiftBox"));
    // Cancel only closes the dialog, and never touches the ads controller.
    game::admobads::Instance()->callBackFunction = "Someone Else";
    // The marker text stored in the callback name would be overwritten if this path registered a
    // callback of its own.
    Click("Canvas/Chest");
    Click("Popups/GiftBox/Cancel");
    // Waits far longer than the 0.1 s delay, so a box opened late by Cancel would be noticed.
    t.StepSeconds(1.0);
    EXPECT_FALSE(ShowBool("Popups/GiftBox"));
    EXPECT_FALSE(ShowBool("Popups/NoGiftBox"));
    EXPECT_EQ(game::admobads::Instance()->callBackFunction, "Someone Else");
}

}  // namespace

namespace {

// The battle's gift confirmation: its OK closes it, and the battle's shop shows the new gold.
TEST_F(MenuSceneTest, TheBattleGiftPopupRefreshesTheTableShop) {
    // The menu is visited first so that the store holds its starting 1000 gold before the battle
    // opens.
    OpenAndStep("Menu");
    Open("Game");
    t.StepSeconds(0.5);
    engine::GameObject& battle = Object("Battle");
    // Sends the message that a closed ad would deliver. The store rises to 1100 at once, but the
    // shop's display stays at 1000 until OK is pressed.
    t.world().SendMessage(battle, "IncreateRuby");
    EXPECT_EQ(Int("PlayerGold_"), 1100);
    EXPECT_TRUE(ShowBool("Popups/OKGiftBox"));
    EXPECT_EQ(TextOf("Canvas/Table/ShopPanel/Gold/Amount"), "1000");
    Click("Popups/OKGiftBox/OK");
    EXPECT_FALSE(ShowBool("Popups/OKGiftBox"));
    EXPECT_EQ(TextOf("Canvas/Table/ShopPanel/Gold/Amount"), "1100");
}

}  // namespace
