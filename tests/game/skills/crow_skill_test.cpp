/*
 * Tests the scarecrow's skill bar in a loaded scene: filling the slots, revealing them on timers,
 * reading the owned counts again and hiding the figure. The fixture's constructor stores the
 * counts as "PlayerItem_<id>" preferences. Each test then calls Open, which loads the scene, sets
 * `crow` and sorts the item table, before it uses the bar. Timed checks step the world's own
 * clock, and trace events are collected in `events` in the order they were sent.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ObjectTree.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/content/ContentTypes.h"
#include "game/content/TableOrder.h"
#include "game/skills/CrowSkill.h"
#include "game/skills/SkillItem.h"
#include "game/skills/SkillTypes.h"
#include "support/TestWorld.h"
#include "support/TraceFile.h"

namespace crow_skill_test {

using game::CrowSkill;
using game::SkillItem;

// Owned counts of the fixture's magic items (tests/data/menus); item 4 is never stored.
const std::map<int, int> kOwned = {{0, 2}, {1, 0}, {2, 5}, {3, 9}, {5, 1}, {6, 4}};

// The count as the slot shows it: item 2 gives "5", while item 4, which has no entry, gives "0".
std::string OwnedText(int id) {
    auto it = kOwned.find(id);
    return std::to_string(it == kOwned.end() ? 0 : it->second);
}

// The scene "Crow": the scarecrow with a hidden figure and a bar of three shown slots.
class CrowSkillTest : public ::testing::Test {
  protected:
    // scenes is bound to t's assets, so t must stay declared before it.
    CrowSkillTest() : t(HEDGEROW_TEST_DATA "/menus"), scenes(*t.assets) {
        engine::RegisterEngineTypes(t.types);
        game::RegisterContentTypes(t.types);
        game::RegisterSkillTypes(t.types);
        t.trace.SetListener([this](const nlohmann::json& e) { events.push_back(e); });
        for (const auto& [id, count] : kOwned) {
            t.prefs.SetInt("PlayerItem_" + std::to_string(id), count);
        }
    }

    void Open() {
        t.world().SetSceneSource(&scenes);
        // A failed ASSERT returns from Open only, leaving `crow` null while the calling test goes
        // on.
        ASSERT_TRUE(t.world().LoadSceneNow("Crow"));
        crow = CrowSkill::instance.get();
        ASSERT_NE(crow, nullptr);
        // The pre-battle table of the battle scene sorts the shared table before the battle.
        game::SortById(*crow->_itemsData);
        t.Step();
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = t.world().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::GameObject& Slot(int k) { return Object("Bar/S" + std::to_string(k)); }
    SkillItem& Item(int k) { return *Slot(k).GetComponent<SkillItem>(); }
    std::vector<bool> ShownSlots() {
        return {Slot(0).activeSelf(), Slot(1).activeSelf(), Slot(2).activeSelf()};
    }
    // Steps until the given time has passed since `from`.
    void StepUntil(double from, double seconds) {
        // Stops on the first frame at or after the target, so it can overshoot by a frame, and
        // runs no frame if the time has already passed. Measuring from a fixed `from` keeps that
        // overshoot from adding up over several waits.
        while (t.world().time().time() < from + seconds) {
            t.Step();
        }
    }
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        return testing_support::EventsNamed(events, ev);
    }

    testing_support::TestWorld t;
    engine::FileSceneSource scenes;
    std::vector<nlohmann::json> events;
    CrowSkill* crow = nullptr;
};

// The newcomer has to give way: after one frame its object is gone, while the instance and the
// first scarecrow's object are unchanged.
TEST_F(CrowSkillTest, ASecondScarecrowDestroysItsOwnObject) {
    Open();
    engine::GameObject& other = t.world().CreateObject("Other");
    other.AddComponent<CrowSkill>();
    t.Step();
    EXPECT_EQ(t.world().Find("Other"), nullptr);
    EXPECT_EQ(CrowSkill::instance.get(), crow);
    EXPECT_NE(t.world().Find("ScrowInGame"), nullptr);
}

// The position in ids is the slot number, so a case can hold at most three ids, one for each slot
// of the bar.
struct ChosenCase {
    const char* name;
    std::vector<int32_t> ids;
};

class CrowSkillChosenTest : public CrowSkillTest,
                            public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(CrowSkillChosenTest, InitFillsTheSlotsInTheGivenOrderAndHidesThemAll) {
    Open();
    const std::vector<int32_t>& ids = GetParam().ids;
    crow->Init(ids);

    EXPECT_EQ(crow->skillId, ids);
    // The scene starts with all three slots shown, so this proves that Init hid them, including
    // those it did not fill.
    EXPECT_EQ(ShownSlots(), (std::vector<bool>{false, false, false}));
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const SkillItem& item = Item(static_cast<int>(i));
        if (i >= ids.size()) {
            // Id 0 is also a real item, so the id alone does not mark a slot as unused; the empty
            // text, missing picture and zero reload time do.
            EXPECT_EQ(item.Id(), 0) << "an unused slot is left as it was";
            EXPECT_EQ(item.Txtprice(), "");
            EXPECT_FALSE(item.Sprite());
            EXPECT_FLOAT_EQ(item.TimeReload(), 0.0f);
            continue;
        }
        // For the ids {3, 1, 4}, slot 0 expects the count "9" and the odd drag template, slot 1
        // "0" and odd, and slot 2 "0" and even.
        const int id = ids[i];
        const std::string picture = "pictures/items/" + std::to_string(id) + ".svg";
        EXPECT_EQ(item.Id(), id);
        EXPECT_EQ(item.Sprite().path(), picture);
        EXPECT_EQ(item.icon->picture.path(), picture);
        EXPECT_EQ(item.Txtprice(), OwnedText(id));
        EXPECT_EQ(item.price->text, OwnedText(id));
        EXPECT_EQ(item.ItemDragPrefab().path(),
                  id % 2 == 0 ? "templates/drags/even.json" : "templates/drags/odd.json");
        EXPECT_FLOAT_EQ(item.TimeReload(), 5.0f);
        EXPECT_FALSE(item.lockClick);
    }
    // Init sends one event even when no item was chosen; its ids are then an empty array.
    const auto init = Events("skills_init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["ids"], nlohmann::json(ids));
}

TEST_P(CrowSkillChosenTest, ShowRevealsTheFigureThenEachFilledSlotInTurn) {
    Open();
    const std::vector<int32_t>& ids = GetParam().ids;
    crow->Init(ids);
    // Read before Show with no frame in between, so the delays below count from the call itself.
    const double shownAt = t.world().time().time();
    crow->Show();
    engine::GameObject& figure = Object("ScrowInGame/Figure");

    // The checks at 0.15 s and 0.3 s bracket the figure's delay of 0.2 s with room for frame
    // rounding.
    StepUntil(shownAt, 0.15);
    EXPECT_FALSE(figure.activeSelf());
    StepUntil(shownAt, 0.3);
    EXPECT_TRUE(figure.activeSelf()) << "0.2 s after Show";
    EXPECT_EQ(ShownSlots(), (std::vector<bool>{false, false, false}));

    // Slot i appears 0.2 + 0.5 + 0.3 * (i + 1) s after Show; waits may end a frame late.
    for (size_t i = 0; i < ids.size(); ++i) {
        // Slots 0, 1 and 2 are due at 1.0, 1.3 and 1.6 s. Slot 0 must still be hidden at 0.95 s
        // and shown by 1.1 s, which is before the next slot's first check at 1.25 s.
        const double due = 0.7 + 0.3 * static_cast<double>(i + 1);
        StepUntil(shownAt, due - 0.05);
        EXPECT_FALSE(Slot(static_cast<int>(i)).activeSelf()) << "slot " << i << " too early";
        StepUntil(shownAt, due + 0.1);
        EXPECT_TRUE(Slot(static_cast<int>(i)).activeSelf()) << "slot " << i;
    }
    // Well past 1.6 s, the latest time a slot could be due, so an unfilled slot that appeared late
    // would be caught here.
    StepUntil(shownAt, 3.0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Slot(static_cast<int>(i)).activeSelf(), i < ids.size()) << "slot " << i;
    }

    const auto shows = Events("scarecrow_show");
    // One event for the figure and one for each filled slot; with no ids only the figure's
    // remains.
    ASSERT_EQ(shows.size(), 1 + ids.size());
    EXPECT_FALSE(shows[0].contains("slot")) << "the figure first";
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(shows[i + 1]["slot"], i);
        EXPECT_EQ(shows[i + 1]["id"], ids[i]);
    }
}

// The cases cover an empty, partly filled and full bar. The ids are not in ascending order, so
// filling the slots sorted by id would fail.
INSTANTIATE_TEST_SUITE_P(CrowSkill, CrowSkillChosenTest,
                         ::testing::Values(ChosenCase{"none", {}}, ChosenCase{"one", {6}},
                                           ChosenCase{"two", {5, 0}},
                                           ChosenCase{"three", {3, 1, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrowSkillTest, DataChangleReadsEveryCountAgain) {
    Open();
    crow->Init({2, 5});
    // Slot 2 was not filled and still has id 0, of which 2 are owned. A refresh that went by id
    // alone would replace this marker with "2".
    Item(2).SetTxtprice("unused");
    t.prefs.SetInt("PlayerItem_2", 4);
    t.prefs.SetInt("PlayerItem_5", 0);
    // Changing the stored count does not reach the slot by itself; the old text stays until
    // DataChangle runs.
    EXPECT_EQ(Item(0).Txtprice(), "5") << "read at Init";
    crow->DataChangle();
    EXPECT_EQ(Item(0).Txtprice(), "4");
    EXPECT_EQ(Item(0).price->text, "4");
    EXPECT_EQ(Item(1).Txtprice(), "0");
    EXPECT_EQ(Item(2).Txtprice(), "unused") << "a slot without an item is not touched";
}

TEST_F(CrowSkillTest, HidenHidesTheFigure) {
    Open();
    // With no items, the figure is all that Show has to reveal.
    crow->Init({});
    crow->Show();
    // Longer than the figure's 0.2 s delay, so it is visible before it gets hidden.
    t.StepSeconds(0.5);
    ASSERT_TRUE(Object("ScrowInGame/Figure").activeSelf());
    crow->Hiden();
    // No frame is stepped after Hiden, so the figure has to disappear within the call.
    EXPECT_FALSE(Object("ScrowInGame/Figure").activeSelf());
}

}  // namespace crow_skill_test
