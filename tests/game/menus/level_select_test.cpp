/*
 * Opens the shipped Level scene with a chosen Unlock_Level and checks which buttons are open,
 * which stars they show and what a press stores and requests. Positions in the store and in these
 * tests count from 0, while object names and shown numbers count from 1. The last test builds its
 * own manager and buttons in code, so that there can be more buttons than level records.
 */
#include <string>

#include "engine/data/Assets.h"
#include "game/menus/LevelItem.h"
#include "game/menus/LevelManager.h"
#include "menu_scene_fixture.h"

namespace {

using menu_testing::MenuSceneTest;

constexpr int kLevels = 30;  // the level records of the shipped table, one button each

class LevelSelectTest : public MenuSceneTest {
  protected:
    // Position 2 gives "Canvas/Board/Level3", the button that shows 3 and stores Selected_Level 2.
    std::string Button(int position) { return "Canvas/Board/Level" + std::to_string(position + 1); }
    // This name hides the fixture's Open(scene), which is why the tests below call
    // MenuSceneTest::Open with its full name.
    bool Open(int position) { return Object(Button(position) + "/Open").activeSelf(); }
    int OpenCount() {
        int open = 0;
        for (int i = 0; i < kLevels; ++i) {
            open += Open(i) ? 1 : 0;
        }
        return open;
    }
};

TEST_F(LevelSelectTest, OpensAsManyLevelsAsAreUnlocked) {
    struct Case {
        int stored;  // -1: absent
        int open;
    };
    // With no stored value one level is open. A stored 50 opens 30 buttons, because there are no
    // more level records.
    for (const Case& c :
         {Case{-1, 1}, Case{1, 1}, Case{5, 5}, Case{12, 12}, Case{30, 30}, Case{50, 30}}) {
        SCOPED_TRACE(c.stored);
        t.prefs.DeleteAll();
        if (c.stored >= 0) {
            t.prefs.SetInt("Unlock_Level", c.stored);
        }
        MenuSceneTest::Open("Level");
        EXPECT_EQ(OpenCount(), c.open);
        for (int i = 0; i < c.open; ++i) {
            EXPECT_EQ(TextOf(Button(i) + "/Open/Number"), std::to_string(i + 1));
        }
        auto* manager = Object("Levels").GetComponent<game::LevelManager>();
        EXPECT_EQ(manager->maxLevel, kLevels);
        // The manager keeps the stored count as it is: for 50 it reports 50, although 30 buttons
        // are open. The limit applies to the buttons and not to this field.
        EXPECT_EQ(manager->unlockLevel, c.stored >= 0 ? c.stored : 1);
    }
}

// Each open button shows its level's best stars over empty slots; a locked one shows none.
TEST_F(LevelSelectTest, OpenButtonsShowTheBestStarsOfTheirLevel) {
    t.prefs.SetInt("Unlock_Level", 4);
    t.prefs.SetInt("Hedgerow_Stars_0", 3);
    t.prefs.SetInt("Hedgerow_Stars_1", 1);
    t.prefs.SetInt("Hedgerow_Stars_3", 2);
    t.prefs.SetInt("Hedgerow_Stars_4", 3);  // stored for a level that is locked
    MenuSceneTest::Open("Level");
    // Every slot must be active in itself even where no star is earned, while an earned star
    // counts only if it is really visible. Stars under a hidden "Open" object therefore count as
    // 0.
    const auto earned = [&](int position) {
        int count = 0;
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string path = Button(position) + "/Open/Stars/Star" + std::to_string(slot);
            EXPECT_TRUE(Object(path).activeSelf()) << path;
            count += Object(path + "/Earned").activeInHierarchy() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(earned(0), 3);
    EXPECT_EQ(earned(1), 1);
    EXPECT_EQ(earned(2), 0) << "open, never won: empty slots";
    EXPECT_TRUE(Object(Button(2) + "/Open/Stars").activeInHierarchy());
    EXPECT_EQ(earned(3), 2);
    // Position 4 is the first locked one with 4 levels unlocked and has 3 stars stored. Position 5
    // has none, and the last button closes the range.
    for (int locked : {4, 5, kLevels - 1}) {
        EXPECT_FALSE(Object(Button(locked) + "/Open/Stars").activeInHierarchy()) << locked;
    }
    EXPECT_EQ(earned(4), 0);
}

TEST_F(LevelSelectTest, AnOpenLevelIsStoredAndPlayed) {
    t.prefs.SetInt("Unlock_Level", 3);
    MenuSceneTest::Open("Level");
    const int before = Presses();
    // With 3 levels unlocked, position 2 is the last open one, so this presses right at the limit.
    Click(Button(2));
    EXPECT_EQ(Int("Selected_Level"), 2);
    EXPECT_EQ(Object("Levels").GetComponent<game::LevelManager>()->curLevel, 2);
    EXPECT_EQ(RequestedScene(), "Game");
    EXPECT_EQ(Presses(), before + 1);
}

TEST_F(LevelSelectTest, TheFirstLevelStoresPositionZero) {
    // Starts from 7 so that the 0 read afterwards must have been written by the press.
    t.prefs.SetInt("Selected_Level", 7);
    MenuSceneTest::Open("Level");
    Click(Button(0));
    EXPECT_EQ(Int("Selected_Level"), 0);
}

TEST_F(LevelSelectTest, ALockedLevelDoesNothingAtAll) {
    t.prefs.SetInt("Unlock_Level", 1);
    MenuSceneTest::Open("Level");
    const int before = Presses();
    // Position 1 is the first locked button when one level is unlocked, and position 11 lies well
    // inside the locked range. The absent key also shows that opening the scene stores no
    // selection.
    Click(Button(1));
    Click(Button(11));
    EXPECT_FALSE(t.prefs.HasKey("Selected_Level"));
    EXPECT_EQ(RequestedScene(), "");
    EXPECT_EQ(Presses(), before) << "not even the press effect";
}

TEST_F(LevelSelectTest, BackReturnsHome) {
    MenuSceneTest::Open("Level");
    Click("Canvas/Back");
    EXPECT_EQ(RequestedScene(), "Menu");
}

// Buttons without a level record stay as the scene has them, whatever is unlocked.
TEST_F(LevelSelectTest, ButtonsBeyondTheLevelRecordsNeverOpen) {
    t.prefs.SetInt("Unlock_Level", 50);
    engine::World& w = World();
    engine::GameObject& select = w.CreateObject("Select");
    // Kept off until the table and all buttons are in place, because the manager sets up its
    // buttons when it is switched on.
    select.SetActive(false);
    auto* manager = select.AddComponent<game::LevelManager>();
    std::string error;
    auto table = t.assets->TryLoad<game::DataLevel>("tables/DataLevel.json", error);
    ASSERT_TRUE(table) << error;
    manager->_dataLevel = engine::AssetRef<game::DataLevel>(table, "tables/DataLevel.json");
    std::vector<engine::GameObject*> opens;
    // Makes 33 buttons for 30 records. The unlocked count of 50 is above both, so the limit at 30
    // can only come from the table.
    for (int i = 0; i < kLevels + 3; ++i) {
        engine::GameObject& button = w.CreateObject("Button" + std::to_string(i));
        button.AddComponent<engine::Button>();
        engine::GameObject& open = w.CreateObject("Open", &button.transform());
        open.SetActive(false);
        w.CreateObject("Number", &open.transform()).AddComponent<engine::Text>();
        button.AddComponent<game::LevelItem>()->unlock = &open;
        manager->levelList.emplace_back(&button);
        opens.push_back(&open);
    }
    select.SetActive(true);
    for (int i = 0; i < kLevels + 3; ++i) {
        EXPECT_EQ(opens[i]->activeSelf(), i < kLevels) << i;
    }
}

}  // namespace
