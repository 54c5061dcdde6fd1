/*
 * Loads content tables through the asset loader, from small JSON files written to a temporary
 * folder or from the shipped assets, and checks the records or the error that comes back.
 * RecordsJson lays out one record a line, which the expected error positions rely on; TableDir
 * puts the text on disk and a TestWorld reads it. The table types have to be registered in that
 * world before a load. The last two tests compare the shipped tables with one another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/content/ContentTypes.h"
#include "game/content/DataLevel.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"
#include "game/content/DataShop.h"
#include "game/content/MutilLangue.h"
#include "game/content/TableOrder.h"
#include "support/TestWorld.h"

namespace {

// A content folder holding one table file.
class TableDir {
  public:
    // The process id separates test programs running at the same time, and the counter separates
    // folders made within one program, so two tables alive together don't share a folder.
    TableDir(const std::string& file, const std::string& text) {
        root_ = std::filesystem::temp_directory_path() /
                ("hedgerow-tables-" + std::to_string(::getpid()) + "-" + std::to_string(next_++));
        std::filesystem::create_directories(root_ / "tables");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the whole text is written before a loader opens the file.
        std::ofstream(root_ / "tables" / file) << text;
    }
    // Removes the folder with its table, so a TableDir has to outlive the loads that read from it.
    ~TableDir() { std::filesystem::remove_all(root_); }
    std::string path() const { return root_.string(); }

  private:
    static inline int next_ = 0;
    std::filesystem::path root_;
};

// A table under member, one record a line: named prefix + its position, with the given id.
std::string RecordsJson(const std::string& member, const std::string& prefix,
                        const std::vector<int>& ids) {
    // This line and the two-space indent set the positions the loader reports: record i starts at
    // line i + 2, column 3, so plants[2] is at 4:3 and itemsShop[1] at 3:3. A change of layout has
    // to be matched in the expected errors.
    std::string text = "{\"" + member + "\": [\n";
    for (size_t i = 0; i < ids.size(); ++i) {
        text += "  {\"name\": \"" + prefix + std::to_string(i) +
                "\", \"id\": " + std::to_string(ids[i]) + "}" + (i + 1 < ids.size() ? ",\n" : "\n");
    }
    return text + "]}";
}

std::string PlantsJson(const std::vector<int>& ids) {
    return RecordsJson("plants", "p", ids);
}

std::string ItemsJson(const std::vector<int>& ids) {
    return RecordsJson("itemsShop", "i", ids);
}

TEST(ContentTablesTest, PlantAndItemIdsMustBePositions) {
    struct Case {
        const char* file;
        std::string text;
        std::string expected;  // empty: the table loads
    };
    // With n records the ids have to be 0 to n - 1, each used once, in whatever order: {2, 0, 1}
    // loads as it stands. In {0, 1, 3} three records allow 0 to 2, so 3 is outside; in {0, 1, 1}
    // the ids are in range and the repeat is what fails.
    const Case cases[] = {
        {"DataPlants.json", PlantsJson({2, 0, 1}), ""},
        {"DataPlants.json", PlantsJson({0, 1, 3}),
         "tables/DataPlants.json:4:3: plants[2]: id 3 is outside 0 to 2"},
        {"DataPlants.json", PlantsJson({0, 1, 1}), "plants[2]: id 1 is used twice"},
        {"DataPlants.json", PlantsJson({-1, 0}), "plants[0]: id -1 is outside 0 to 1"},
        {"DataShop.json", ItemsJson({0, 2}),
         "tables/DataShop.json:3:3: itemsShop[1]: id 2 is outside 0 to 1: magic item ids must be"},
    };
    for (const Case& c : cases) {
        // Declared before the world, so it is destroyed after it and the folder lasts as long as
        // the world does.
        TableDir dir(c.file, c.text);
        testing_support::TestWorld t(dir.path());
        game::RegisterContentTypes(t.types);
        std::string error;
        const bool plants = std::string(c.file) == "DataPlants.json";
        const bool loaded =
            plants ? t.assets->TryLoad<game::DataPlants>("tables/DataPlants.json", error) != nullptr
                   : t.assets->TryLoad<game::DataShop>("tables/DataShop.json", error) != nullptr;
        if (c.expected.empty()) {
            EXPECT_TRUE(loaded) << error;
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_NE(error.find(c.expected), std::string::npos)
                << "got: " << error << "\nexpected: " << c.expected;
        }
    }
}

// Both handles come from the same path, and the first sort is made through just one of them.
// Reading the new order through the other shows that they share one table, so an index into it can
// mean another record once some holder sorts it.
TEST(ContentTablesTest, SortingByIdIsStableAndReachesEveryHolder) {
    TableDir dir("DataPlants.json", PlantsJson({3, 1, 0, 2}));
    testing_support::TestWorld t(dir.path());
    game::RegisterContentTypes(t.types);
    std::string error;
    auto seenBySelection = t.assets->TryLoad<game::DataPlants>("tables/DataPlants.json", error);
    auto seenByBattle = t.assets->TryLoad<game::DataPlants>("tables/DataPlants.json", error);
    ASSERT_TRUE(seenBySelection) << error;
    game::SortById(*seenBySelection);
    std::vector<std::string> names;
    for (size_t i = 0; i < seenByBattle->plants.size(); ++i) {
        EXPECT_EQ(seenByBattle->plants[i].id, static_cast<int>(i)) << "an id is its position";
        names.push_back(seenByBattle->plants[i].name);
    }
    // The ids were {3, 1, 0, 2}, so p2 holds id 0, p1 id 1, p3 id 2 and p0 id 3.
    EXPECT_EQ(names, (std::vector<std::string>{"p2", "p1", "p3", "p0"}));
    game::SortById(*seenByBattle);  // a second sort in the same run changes nothing
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(seenBySelection->plants[i].name, names[i]);
    }
}

TEST(ContentTablesTest, RecordsReadEveryFieldInOrder) {
    // Level ids 7 and 8 aren't positions and still load, unlike plant ids. The second level also
    // loads without defaultMonter.
    TableDir dir("DataLevel.json", R"({"levels": [
        {"id": 7, "NumberRow": 3, "defaultMonter": [], "listSwamp": [
            {"monterId": 1, "lastTime": 2.5}, {"monterId": 0, "lastTime": 0}]},
        {"id": 8, "NumberRow": 2, "listSwamp": []}]})");
    testing_support::TestWorld t(dir.path());
    game::RegisterContentTypes(t.types);
    std::string error;
    auto levels = t.assets->TryLoad<game::DataLevel>("tables/DataLevel.json", error);
    ASSERT_TRUE(levels) << error;
    ASSERT_EQ(levels->levels.size(), 2u);
    EXPECT_EQ(levels->levels[0].id, 7);
    EXPECT_EQ(levels->levels[0].NumberRow, 3);
    ASSERT_EQ(levels->levels[0].listSwamp.size(), 2u);
    EXPECT_EQ(levels->levels[0].listSwamp[0].monterId, 1);
    EXPECT_FLOAT_EQ(levels->levels[0].listSwamp[0].lastTime, 2.5f);
    EXPECT_EQ(levels->levels[1].NumberRow, 2) << "kept as authored; the battle plays it as 5";
    EXPECT_TRUE(levels->levels[1].listSwamp.empty());

    TableDir monsters("DataMonter.json", R"({"monters": [
        {"name": "w", "id": 0, "type": "Boss", "healthBasic": 10, "delayAttack": 1.5},
        {"name": "x", "id": 1, "type": 7}]})");
    testing_support::TestWorld m(monsters.path());
    game::RegisterContentTypes(m.types);
    auto table = m.assets->TryLoad<game::DataMonter>("tables/DataMonter.json", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->monters[0].type, game::DataMonter::Type::Boss);
    EXPECT_EQ(static_cast<int>(table->monters[1].type), 7) << "an unnamed type is kept";
    EXPECT_FLOAT_EQ(table->monters[0].delayAttack, 1.5f);
}

TEST(ContentTablesTest, ShippedTablesLoadWithIdsInRange) {
    testing_support::TestWorld t;
    engine::RegisterEngineTypes(t.types);
    game::RegisterGameTypes(t.types);
    std::string error;
    auto plants = t.assets->TryLoad<game::DataPlants>("tables/DataPlants.json", error);
    ASSERT_TRUE(plants) << error;
    auto shop = t.assets->TryLoad<game::DataShop>("tables/DataShop.json", error);
    ASSERT_TRUE(shop) << error;
    EXPECT_EQ(shop->itemsShop.size(), 7u) << "the seven kinds of magic";
    auto levels = t.assets->TryLoad<game::DataLevel>("tables/DataLevel.json", error);
    ASSERT_TRUE(levels) << error;
    auto monsters = t.assets->TryLoad<game::DataMonter>("tables/DataMonter.json", error);
    ASSERT_TRUE(monsters) << error;
    for (const auto& level : levels->levels) {
        // A monterId is checked as an index into the monsters, so with n of them the highest
        // allowed value is n - 1.
        for (const auto& entry : level.listSwamp) {
            EXPECT_GE(entry.monterId, 0);
            EXPECT_LT(entry.monterId, static_cast<int>(monsters->monters.size()));
        }
    }
    auto langs = t.assets->TryLoad<game::MutilLangue>("tables/MutilLangue.json", error);
    ASSERT_TRUE(langs) << error;
}

// The texts a player reads about a plant or an item say what its record says: a cost named in
// either language is the plant's price, and every magic item's name has a text in both languages.
TEST(ContentTablesTest, ShippedTextsAgreeWithTheirRecords) {
    testing_support::TestWorld t;
    engine::RegisterEngineTypes(t.types);
    game::RegisterGameTypes(t.types);
    std::string error;
    auto plants = t.assets->TryLoad<game::DataPlants>("tables/DataPlants.json", error);
    ASSERT_TRUE(plants) << error;
    auto shop = t.assets->TryLoad<game::DataShop>("tables/DataShop.json", error);
    ASSERT_TRUE(shop) << error;
    auto langs = t.assets->TryLoad<game::MutilLangue>("tables/MutilLangue.json", error);
    ASSERT_TRUE(langs) << error;
    // The values point into langs->langs, so langs has to stay loaded and unchanged while the map
    // is in use.
    std::map<std::string, const game::MutilLangue::Lang*> byKey;
    for (const auto& entry : langs->langs) {
        byKey[entry.key] = &entry;  // a later entry with the same key wins, as in the game
    }
    struct Language {
        const char* name;
        std::string game::MutilLangue::Lang::*text;
        std::regex cost;
    };
    // Group 1 of each pattern is the number. The \b after sun keeps "50 sunflowers" from counting
    // as a cost, while "50 sun" does.
    const Language languages[] = {
        {"English", &game::MutilLangue::Lang::enLang, std::regex(R"((\d+) sun\b)")},
        {"Vietnamese", &game::MutilLangue::Lang::vnLang, std::regex(R"((\d+) mặt trời)")},
    };
    for (const auto& plant : plants->plants) {
        // These four fields hold keys, not texts, so each one has to be found in the language
        // table before a cost can be looked for.
        for (const std::string* key :
             {&plant.name, &plant.info, &plant.powerInfo, &plant.soulInfo}) {
            const auto it = byKey.find(*key);
            ASSERT_NE(it, byKey.end())
                << "plant " << plant.id << ": no text for \"" << *key << "\"";
            for (const Language& language : languages) {
                const std::string& text = it->second->*language.text;
                // Visits each cost in the text, up to the default-made iterator that marks the
                // end; a text naming no cost passes. The iterator refers to the text and the
                // pattern without copying them, so both have to outlive the loop.
                for (std::sregex_iterator m(text.begin(), text.end(), language.cost), end; m != end;
                     ++m) {
                    EXPECT_EQ(std::stoi((*m)[1].str()), plant.price)
                        << language.name << " \"" << *key << "\": \"" << text << "\" names a cost "
                        << "other than the plant's price";
                }
            }
        }
    }
    for (const auto& item : shop->itemsShop) {
        const auto it = byKey.find(item.name);
        ASSERT_NE(it, byKey.end())
            << "magic item " << item.id << ": no text for its name \"" << item.name << "\"";
        // Here an empty text fails, whereas a plant's text is just searched for costs.
        for (const Language& language : languages) {
            EXPECT_FALSE((it->second->*language.text).empty())
                << language.name << " name of magic item " << item.id;
        }
    }
}

}  // namespace
