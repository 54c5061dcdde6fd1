// The skill bar's slot as shipped (templates/ui/SkillSlot.json): a slot whose item the player owns
// none of looks greyed, one with items left looks as usual, and the look follows the count shown.
#include <string>

#include "../menus/menu_scene_fixture.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Canvas.h"
#include "game/skills/SkillItem.h"

namespace {

using menu_testing::MenuSceneTest;

constexpr int kLightning = 6;

class SkillSlotLookTest : public MenuSceneTest {
  protected:
    game::SkillItem& Build() {
        engine::World& w = World();
        std::string error;
        auto slot = t.assets->TryLoad<engine::Template>("templates/ui/SkillSlot.json", error);
        EXPECT_TRUE(slot) << error;
        engine::GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        w.Instantiate(*slot->root, &canvas.transform()).SetName("Slot");
        t.Step();
        return *Object("Canvas/Slot").GetComponent<game::SkillItem>();
    }
    // What the scarecrow does when it fills a slot and after every cast.
    void ShowCount(game::SkillItem& item) {
        item.SetTxtprice(std::to_string(t.prefs.GetInt("PlayerItem_6", 0)));
    }
    bool Greyed() { return Object("Canvas/Slot/Empty").activeInHierarchy(); }
};

TEST_F(SkillSlotLookTest, ASlotWithNoneOwnedLooksGreyed) {
    struct Case {
        const char* name;
        int owned;  // -1: never stored
        bool greyed;
    };
    for (const Case& c : {Case{"none owned", 0, true}, Case{"never stored", -1, true},
                          Case{"one owned", 1, false}, Case{"three owned", 3, false}}) {
        SCOPED_TRACE(c.name);
        t.prefs.DeleteAll();
        if (c.owned >= 0) {
            t.prefs.SetInt("PlayerItem_6", c.owned);
        }
        game::SkillItem& item = Build();
        item.SetId(kLightning);
        ShowCount(item);
        EXPECT_EQ(Greyed(), c.greyed);
        t.world().Destroy(Object("Canvas"));
        t.Step();
    }
}

TEST_F(SkillSlotLookTest, TheLastItemCastGreysTheSlotAndABoughtOneBringsItBack) {
    t.prefs.SetInt("PlayerItem_6", 1);
    game::SkillItem& item = Build();
    item.SetId(kLightning);
    ShowCount(item);
    EXPECT_FALSE(Greyed());
    t.prefs.SetInt("PlayerItem_6", 0);  // the cast stores the count less one
    ShowCount(item);
    EXPECT_TRUE(Greyed());
    EXPECT_EQ(TextOf("Canvas/Slot/Count"), "0") << "the count still shows";
    t.prefs.SetInt("PlayerItem_6", 2);
    ShowCount(item);
    EXPECT_FALSE(Greyed());
}

}  // namespace
