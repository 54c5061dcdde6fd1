/*
 * Builds the shop panel on a bare canvas and checks purchases, displayed lines, card selection and
 * the gold display. A test fills the store and sets any price first, then calls Build, picks a
 * card if needed and buys. Results are read from the store, from the "purchase" events and from
 * the texts under Canvas/Shop. Loops that build the shop repeatedly destroy the canvas, step a
 * frame and clear the events between cases.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "engine/data/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/UILayout.h"
#include "game/content/DataShop.h"
#include "game/menus/Shop.h"
#include "game/settings/SoundManager.h"
#include "menu_scene_fixture.h"
#include "support/PrefsFaults.h"

namespace {

using menu_testing::MenuSceneTest;

// The shop panel as shipped (templates/ui/ShopPanel.json) on a canvas of its own, without a home
// screen that prepares the store: the store holds only what a test puts there.
class ShopTest : public MenuSceneTest {
  protected:
    // Creates the panel and leaves the running shop in the shop field. It may be called again in
    // one test once the previous "Canvas" has been destroyed and a frame has run; otherwise two
    // canvases would share the path that the helpers look up.
    void Build() {
        engine::World& w = World();
        std::string error;
        auto panel = t.assets->TryLoad<engine::Template>("templates/ui/ShopPanel.json", error);
        ASSERT_TRUE(panel) << error;
        // The sound player is separate from the canvas and outlives it, so a second Build in the
        // same test uses the one that is there.
        if (!game::SoundManager::instance) {
            auto press = t.assets->TryLoad<engine::Template>("templates/ui/Press.json", error);
            ASSERT_TRUE(press) << error;
            w.CreateObject("Sound").AddComponent<game::SoundManager>()->UI_Press =
                engine::TemplateRef(press, "templates/ui/Press.json");
        }
        engine::GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The new name matters: all helpers below find their objects under "Canvas/Shop".
        w.Instantiate(*panel->root, &canvas.transform()).SetName("Shop");
        t.Step();
        shop = game::Shop::instance.get();
        ASSERT_NE(shop, nullptr);
    }
    // Gives the table the shop itself reads, which is how a price set here reaches a purchase. The
    // change stays in the table for later cases, so each loop sets the price again. The reference
    // is good for as long as t.assets keeps the table loaded.
    game::DataShop& Table() {
        std::string error;
        return *t.assets->TryLoad<game::DataShop>("tables/DataShop.json", error);
    }
    void Card(int index) { Click("Canvas/Shop/Cards/ShopCard" + std::to_string(index)); }
    void Buy() { Click("Canvas/Shop/Buy"); }
    std::string Line(const std::string& name) { return TextOf("Canvas/Shop/Lines/" + name); }

    game::Shop* shop = nullptr;
};

TEST_F(ShopTest, BuysOnlyWithMoreGoldThanThePriceAndStockLeft) {
    struct Case {
        const char* name;
        int gold;   // -1: absent
        int stock;  // -1: absent
        int owned;  // -1: absent
        bool bought;
        int goldAfter, stockAfter, ownedAfter;
    };
    // Item 0 is priced 1000 here.
    for (const Case& c : {Case{"gold equal to the price", 1000, 20, 0, false, 1000, 20, 0},
                          Case{"one more than the price", 1001, 20, 0, true, 1, 19, 1},
                          Case{"no stock", 5000, 0, 2, false, 5000, 0, 2},
                          Case{"never stored", 1500, -1, -1, true, 500, 0, 1},
                          Case{"no gold stored: 1000", -1, 3, 0, false, -999, 3, 0}}) {
        SCOPED_TRACE(c.name);
        t.prefs.DeleteAll();
        Table().itemsShop[0].gia = 1000;
        for (auto [key, value] : {std::pair<const char*, int>{"PlayerGold_", c.gold},
                                  {"ShopItem_0", c.stock},
                                  {"PlayerItem_0", c.owned}}) {
            if (value >= 0) {
                t.prefs.SetInt(key, value);
            }
        }
        Build();
        const int presses = Presses();
        Buy();
        // The press effect comes with every press, whether the purchase succeeds or not.
        EXPECT_EQ(Presses(), presses + 1);
        EXPECT_EQ(Int("PlayerGold_"), c.goldAfter);
        EXPECT_EQ(Int("ShopItem_0"), c.stock < 0 && !c.bought ? -999 : c.stockAfter);
        EXPECT_EQ(Int("PlayerItem_0"), c.owned < 0 && !c.bought ? -999 : c.ownedAfter);
        EXPECT_EQ(Events("purchase").size(), c.bought ? 1u : 0u);
        // Without this the next case would count this case's purchase event as its own.
        events.clear();
        t.world().Destroy(Object("Canvas"));
        t.Step();
    }
}

// Sums that would pass the largest number the store holds: the gold stops at it (a price of the
// smallest number from content cannot wrap it round to a negative gold), and an owned count
// that cannot grow refuses the purchase and keeps the gold.
TEST_F(ShopTest, PurchaseSumsStayWithinWhatTheStoreHolds) {
    constexpr int kLargest = std::numeric_limits<int32_t>::max();
    constexpr int kSmallest = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        int price, gold, owned;
        bool bought;
        int goldAfter, ownedAfter;
    };
    // With the smallest price, 1000 + 2147483648 is past the limit, so the gold stops at
    // 2147483647. With a price of -5 it becomes 1005. An owned count already at the limit refuses
    // the sale, while one below it still allows a last purchase and reaches the limit.
    for (const Case& c :
         {Case{"smallest price", kSmallest, 1000, 0, true, kLargest, 1},
          Case{"negative price", -5, 1000, 0, true, 1005, 1},
          Case{"largest gold", 1000, kLargest, 0, true, kLargest - 1000, 1},
          Case{"largest owned count", 1000, 5000, kLargest, false, 5000, kLargest},
          Case{"one below the largest count", 1000, 5000, kLargest - 1, true, 4000, kLargest}}) {
        SCOPED_TRACE(c.name);
        t.prefs.DeleteAll();
        Table().itemsShop[0].gia = c.price;
        t.prefs.SetInt("PlayerGold_", c.gold);
        t.prefs.SetInt("ShopItem_0", 20);
        t.prefs.SetInt("PlayerItem_0", c.owned);
        Build();
        Buy();
        EXPECT_EQ(Int("PlayerGold_"), c.goldAfter);
        // A refusal must leave the stock at 20 as well, so no part of the purchase is carried out.
        EXPECT_EQ(Int("ShopItem_0"), c.bought ? 19 : 20);
        EXPECT_EQ(Int("PlayerItem_0"), c.ownedAfter);
        EXPECT_EQ(Events("purchase").size(), c.bought ? 1u : 0u);
        events.clear();
        t.world().Destroy(Object("Canvas"));
        t.Step();
    }
}

// A purchase killed at any write or sync of the save: the reopened save has the gold, the stock
// and the owned count all as before or all as after, never the gold taken without the item.
TEST_F(ShopTest, APurchaseKilledAnywhereIsSavedWholeOrNotAtAll) {
    const testing_support::PrefsTestFile file;
    const std::string path = file.path().string();
    // A missing key reads as -1, which is in neither the state before nor the state after, so a
    // lost entry fails the test too.
    const auto state = [](const engine::PrefStore& prefs) {
        return testing_support::PrefsState{{"PlayerGold_", prefs.GetInt("PlayerGold_", -1)},
                                           {"ShopItem_0", prefs.GetInt("ShopItem_0", -1)},
                                           {"PlayerItem_0", prefs.GetInt("PlayerItem_0", -1)}};
    };
    testing_support::ExpectAllOrNothingAtEveryKill(
        file.path(),
        [&] {
            engine::Log log;
            engine::PrefStore prefs = engine::PrefStore::Open(path, log);
            prefs.SetInt("PlayerGold_", 1500);
            prefs.SetInt("ShopItem_0", 20);
            prefs.SetInt("PlayerItem_0", 0);
        },
        [&] {
            // The file-backed store has to be in place before Build and Buy, so that the purchase
            // is written to the file under test. One sale takes the save from 1500, 20 and 0 to
            // 500, 19 and 1.
            t.prefs = engine::PrefStore::Open(path, t.log);
            Table().itemsShop[0].gia = 1000;
            Build();
            Buy();
            EXPECT_EQ(Events("purchase").size(), 1u);
            t.prefs = engine::PrefStore::InMemory();  // the game closes its save
        },
        state, {{"PlayerGold_", 1500}, {"ShopItem_0", 20}, {"PlayerItem_0", 0}},
        {{"PlayerGold_", 500}, {"ShopItem_0", 19}, {"PlayerItem_0", 1}});
}

// Picking a card builds the lines from the stored texts, while a purchase rewrites price, stock
// and owned count with fixed English labels. Picking the card again brings the translated labels
// back, now with the new numbers.
TEST_F(ShopTest, TranslatedLinesThenFixedLabelsAfterAPurchase) {
    t.prefs.SetString("Shops Info", "Thông tin: ");
    t.prefs.SetString("Shops Price", "Giá: ");
    t.prefs.SetString("Shops Amount", "Số lượng: ");
    t.prefs.SetString("Item bomb Info", "Nổ tung");
    t.prefs.SetString("Bomb", "Bom");
    t.prefs.SetInt("PlayerGold_", 900);
    t.prefs.SetInt("ShopItem_5", 20);
    t.prefs.SetInt("PlayerItem_5", 2);
    Build();
    EXPECT_EQ(shop->curId, 0) << "the first item starts selected";
    Card(5);
    EXPECT_EQ(shop->curId, 5);
    EXPECT_EQ(Line("Name"), "Bom") << "the name's text, keyed by the name";
    EXPECT_EQ(Line("Content"), "Thông tin: Nổ tung");
    EXPECT_EQ(Line("Price"), "Giá: 200");
    EXPECT_EQ(Line("Stock"), "Số lượng: 20");
    EXPECT_EQ(Line("Owned"), "Số lượng: 2");
    // The bomb costs 200, so the gold goes from 900 to 700, the stock from 20 to 19 and the owned
    // count from 2 to 3. The labels are compared to the letter, including the missing space in
    // "Amount:3".
    Buy();
    EXPECT_EQ(Line("Price"), "Price: 200");
    EXPECT_EQ(Line("Stock"), "Shop Amount: 19");
    EXPECT_EQ(Line("Owned"), "Amount:3");
    EXPECT_EQ(Line("Name"), "Bom") << "a purchase leaves the name alone";
    EXPECT_EQ(TextOf("Canvas/Shop/Gold/Amount"), "700");
    Card(5);
    EXPECT_EQ(Line("Price"), "Giá: 200");
    EXPECT_EQ(Line("Owned"), "Số lượng: 3");
}

// Each line has its own default label. Stock and owned count share the key "Shops Amount" when
// translated, yet fall back to "Shops Amount" and "Amount: ". Missing stock and owned entries show
// 0, and missing gold shows 1000.
TEST_F(ShopTest, UntranslatedLabelsUseTheirDefaults) {
    Build();
    Card(1);
    EXPECT_EQ(Line("Name"), "Rebirth Ring") << "a name without a text is shown as it is";
    EXPECT_EQ(Line("Content"), "Info: ");
    EXPECT_EQ(Line("Price"), "Price: 150");
    EXPECT_EQ(Line("Stock"), "Shops Amount0");
    EXPECT_EQ(Line("Owned"), "Amount: 0");
    EXPECT_EQ(TextOf("Canvas/Shop/Gold/Amount"), "1000");
}

TEST_F(ShopTest, OneCardSelectedAndOneLargeDisplayShown) {
    Build();
    // Item 0 starts selected, so picking card 3 also has to clear the mark and the large display
    // of card 0.
    Card(3);
    for (int i = 0; i < 7; ++i) {
        const std::string card = "Canvas/Shop/Cards/ShopCard" + std::to_string(i) + "/Touch";
        EXPECT_EQ(Object(card).activeSelf(), i == 3) << i;
        EXPECT_EQ(shop->IconsShop.at(i)->activeSelf(), i == 3) << i;
    }
}

// The selection mark sits on its card where the card's price does not show: every picture of the
// mark stays clear of the price's box, whatever the card.
TEST_F(ShopTest, TheSelectionMarkLeavesThePriceInSight) {
    Build();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // The card is picked before measuring, because its mark is active only while the card is
        // selected.
        Card(i);
        const std::string card = "Canvas/Shop/Cards/ShopCard" + std::to_string(i);
        const engine::CanvasRect price = engine::UICanvasRect(Object(card + "/Price"));
        // Counted so that a mark without pictures fails, where the loop alone would pass without
        // checking anything.
        int pictures = 0;
        for (engine::Image* image :
             Object(card + "/Touch").GetComponentsInChildren<engine::Image>(false)) {
            ++pictures;
            const engine::CanvasRect mark = engine::UICanvasRect(image->gameObject());
            // Two boxes are apart if one ends before the other begins on either axis. Shared edges
            // count as apart: a mark ending at x = 100 beside a price starting at x = 100 passes.
            const bool apart = mark.max.x <= price.min.x || mark.min.x >= price.max.x ||
                               mark.max.y <= price.min.y || mark.min.y >= price.max.y;
            EXPECT_TRUE(apart) << "the mark (" << mark.min.x << ", " << mark.min.y << ") to ("
                               << mark.max.x << ", " << mark.max.y << ") covers the price ("
                               << price.min.x << ", " << price.min.y << ") to (" << price.max.x
                               << ", " << price.max.y << ")";
        }
        EXPECT_GT(pictures, 0) << "the mark shows a picture";
    }
}

TEST_F(ShopTest, AGiftReachesTheGoldDisplayWhileTheShopIsClosed) {
    t.prefs.SetInt("PlayerGold_", 50);
    Build();
    // Changes the store behind the shop's back, as a gift does. UpdateGift then has to read the
    // gold again, so the display goes to 150 without a purchase or a card press.
    t.prefs.SetInt("PlayerGold_", 150);
    shop->UpdateGift();
    EXPECT_EQ(TextOf("Canvas/Shop/Gold/Amount"), "150");
}

}  // namespace
