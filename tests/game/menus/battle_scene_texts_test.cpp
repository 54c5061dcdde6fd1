// Texts of the battle scene as shipped, in both languages: the pre-battle table asks for five
// plants until five are chosen, and each result panel carries its title.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Text.h"
#include "menu_scene_fixture.h"

namespace {

using menu_testing::MenuSceneTest;

class BattleSceneTextsTest : public MenuSceneTest, public ::testing::WithParamInterface<bool> {
  protected:
    // The battle scene of the first level, after a home visit has written the texts of the
    // language.
    void OpenBattle() {
        UseLanguage(GetParam());
        OpenAndStep("Menu");
        OpenAndStep("Game");
        t.StepSeconds(1.5);  // the table slides in
    }
    std::string Translated(const char* english, const char* vietnamese) const {
        return GetParam() ? vietnamese : english;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
};

TEST_P(BattleSceneTextsTest, TheTableAsksForFivePlantsUntilFiveAreChosen) {
    OpenBattle();
    const std::string hint = "Canvas/Table/Board/ChooseHint";
    EXPECT_EQ(TextOf(hint), Translated("Choose five plants", "Chọn năm cây"));
    EXPECT_TRUE(Shown(hint)) << "nothing chosen yet";
    const auto card = [](int id) {
        return "Canvas/Table/Board/Plants/PlantCard" + std::to_string(id);
    };
    for (int id = 0; id < 4; ++id) {
        Click(card(id));
    }
    EXPECT_TRUE(Shown(hint)) << "four chosen";
    EXPECT_FALSE(Shown("Canvas/Table/Board/PlayButton"));
    Click(card(4));
    EXPECT_FALSE(Shown(hint)) << "five chosen: the play button instead";
    EXPECT_TRUE(Shown("Canvas/Table/Board/PlayButton"));
    Click(card(2));
    EXPECT_TRUE(Shown(hint)) << "one taken back";
    EXPECT_FALSE(Shown("Canvas/Table/Board/PlayButton"));
}

TEST_P(BattleSceneTextsTest, EachResultPanelShowsItsTitle) {
    OpenBattle();
    struct Case {
        const char* panel;
        const char* english;
        const char* vietnamese;
    };
    for (const Case& c : {Case{"GameVictory", "Victory!", "Chiến thắng!"},
                          Case{"GameDefead", "The monsters got through!", "Quái vật đã vượt qua!"},
                          Case{"GamePause", "Paused", "Tạm dừng"}}) {
        SCOPED_TRACE(c.panel);
        const std::string panel = std::string("Popups/") + c.panel;
        Object(panel).GetComponent<engine::Animator>()->SetBool("show", true);
        t.StepSeconds(1.0);
        EXPECT_TRUE(Shown(panel + "/Title"));
        EXPECT_EQ(TextOf(panel + "/Title"), Translated(c.english, c.vietnamese));
    }
}

INSTANTIATE_TEST_SUITE_P(Language, BattleSceneTextsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Vietnamese") : std::string("English");
                         });

}  // namespace
