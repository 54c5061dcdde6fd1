/*
 * Looks over the game's content as a whole and collects the problems it finds, rather than
 * stopping at the first. RegisterContentRules hands CheckGameContent to the assets. One run lists
 * the required files that are absent, loads the five tables into a Tables struct and passes that
 * struct to one check per table. A table that is absent or did not load is a null pointer there,
 * and the checks that need it skip their work. Each check also reads its table as a JSON document,
 * so that a problem can point at its exact place, such as /levels/2/listSwamp/0/monterId.
 */
#include "game/content/ContentRules.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonDocument.h"
#include "engine/platform/FileRead.h"
#include "game/content/DataLevel.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"
#include "game/content/DataShop.h"
#include "game/content/MutilLangue.h"
#include "game/content/PrefKeys.h"

namespace game {

namespace {

// The required file list, the loading, the place of a problem and some messages share these paths,
// so a table that moves is changed here alone.
constexpr const char* kLevelTable = "tables/DataLevel.json";
constexpr const char* kMonsterTable = "tables/DataMonter.json";
constexpr const char* kPlantTable = "tables/DataPlants.json";
constexpr const char* kShopTable = "tables/DataShop.json";
constexpr const char* kTextTable = "tables/MutilLangue.json";

// The longest wait of a wave entry, and the fastest walk, that a battle is played with.
constexpr float kMaxSpawnWait = 600.0f;
// Both limits are themselves accepted: a wait of exactly 600 and a speed of exactly 20 pass.
constexpr float kMaxMonsterSpeed = 20.0f;
// The pre-battle table starts a battle with this many chosen plants.
constexpr int kPlantsToChoose = 5;

// The text in `what` ends the sentence "the game opens it for ...", so word a new entry to fit
// after it.
struct RequiredFile {
    const char* path;
    const char* what;
};
// The files the game opens by name.
constexpr RequiredFile kRequiredFiles[] = {
    {kLevelTable, "the levels and their waves"},
    {kMonsterTable, "the monsters"},
    {kPlantTable, "the plants"},
    {kShopTable, "the magic items"},
    {kTextTable, "the translated texts"},
    {"scenes/Loading.json", "the loading screen, where the game starts"},
    {"scenes/Menu.json", "the home screen"},
    {"scenes/Level.json", "the level select"},
    {"scenes/Game.json", "the battle"},
    {"scenes/Finish.json", "the exit scene"},
};

// Streams with the default six significant digits, so 0.5 reads "0.5" where std::to_string would
// give "0.500000". Infinite and not-a-number values still come out as readable text, which the
// range checks below rely on for their messages.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Makes one step of a pointer into the document: At("levels", 2) gives "/levels/2". Each step
// starts with its own slash, so steps are joined by plain addition, and level + At("listSwamp", 0)
// gives "/levels/2/listSwamp/0".
std::string At(std::string_view member, size_t index) {
    return "/" + std::string(member) + "/" + std::to_string(index);
}

// Whether the template's root carries a component of the registered type or one derived from it.
bool RootCarries(const engine::TemplateRef& ref, const engine::TypeInfo* type) {
    // An unregistered type, an empty reference and a template without a root all count as not
    // carrying the behaviour.
    if (type == nullptr || !ref || !ref->root) {
        return false;
    }
    // Looks at the root's own components; the behaviour on a child object does not count.
    for (const auto& component : ref->root->components()) {
        if (component->type() != nullptr && component->type()->IsA(*type)) {
            return true;
        }
    }
    return false;
}

// A template field that must name a template whose root carries the given behaviour.
void CheckTemplateCarries(const engine::TemplateRef& ref, const engine::TypeInfo* type,
                          const std::string& pointer, const std::string& role,
                          const engine::JsonDocument& doc, engine::ContentProblems& problems) {
    // With the behaviour not registered there is nothing to compare with and no name for the
    // message, so the field passes unchecked.
    if (type == nullptr) {
        return;
    }
    // An empty field is told apart from a template of the wrong kind, because only the second has
    // a path worth naming.
    if (!ref || !ref->root) {
        problems.At(doc, pointer, "no template: " + role + " needs one with " + type->name());
    } else if (!RootCarries(ref, type)) {
        problems.At(doc, pointer,
                    "the template " + ref.path() + " has no " + type->name() +
                        " on its root, which " + role + " needs");
    }
}

// A null pointer stands for a table that is absent or failed to load, so test a table before
// reading it. CheckLevels reads three of them: levels, monsters and plants.
struct Tables {
    std::shared_ptr<DataLevel> levels;
    std::shared_ptr<DataMonter> monsters;
    std::shared_ptr<DataPlants> plants;
    std::shared_ptr<DataShop> items;
    std::shared_ptr<MutilLangue> texts;
};

// The tables that exist; one that fails to load throws its own error, listed already.
template <class T>
std::shared_ptr<T> TableIfPresent(engine::Assets& assets, const char* path,
                                  engine::ContentProblems& problems) {
    // Says nothing about an absent table, because CheckRequiredFiles has already reported it: all
    // five table paths are in kRequiredFiles.
    if (!assets.Exists(path)) {
        return nullptr;
    }
    std::string error;
    auto table = assets.TryLoad<T>(path, error);
    // The load error becomes a problem and the null table is still returned, so this table's own
    // check is skipped while those of the other tables go on.
    if (!table) {
        problems.Add(error);
    }
    return table;
}

void CheckRequiredFiles(engine::Assets& assets, engine::ContentProblems& problems) {
    for (const RequiredFile& file : kRequiredFiles) {
        if (!assets.Exists(file.path)) {
            const std::string why = engine::WhyNotRegularFile(assets.FullPath(file.path));
            // An empty reason is worded as "missing", which gives for example "scenes/Menu.json:
            // missing: the game opens it for the home screen".
            problems.Add(std::string(file.path) + ": " + (why.empty() ? "missing" : why) +
                         ": the game opens it for " + file.what);
        }
    }
}

void CheckLevels(engine::Assets& assets, const Tables& tables, engine::ContentProblems& problems) {
    if (!tables.levels) {
        return;
    }
    // The parsed table holds the values to test; this document is needed only to give each problem
    // its place.
    const engine::JsonDocument doc = assets.ReadDocument(kLevelTable);
    const auto& levels = tables.levels->levels;
    if (levels.empty()) {
        problems.At(doc, "/levels", "no levels: the level select needs at least one");
    }
    // A level is known here by its position i, not by its id field: both the pointer and the
    // unlock test below use i.
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string level = At("levels", i);
        const auto& wave = levels[i].listSwamp;
        if (wave.empty()) {
            problems.At(doc, level + "/listSwamp",
                        "an empty wave: the level would start and never be won");
        }
        for (size_t j = 0; j < wave.size(); ++j) {
            const std::string entry = level + At("listSwamp", j);
            // The id is used as a position, so with 10 monsters 0 to 9 pass and 10 is reported.
            // The sign is tested before the cast, which would turn -1 into a huge position.
            // Without a monster table the id is not judged at all.
            const int32_t id = wave[j].monterId;
            // An empty monster table is reported once, as itself.
            if (tables.monsters && !tables.monsters->monters.empty() &&
                (id < 0 || static_cast<size_t>(id) >= tables.monsters->monters.size())) {
                problems.At(doc, entry + "/monterId",
                            "monterId " + std::to_string(id) +
                                " is not a position in the monster table (" + kMonsterTable +
                                " has " + std::to_string(tables.monsters->monters.size()) +
                                " monsters)");
            }
            const float wait = wave[j].lastTime;
            // States the allowed range and negates it as a whole, so a value that is not a number
            // is reported too. A wait of 0 is allowed.
            if (!(std::isfinite(wait) && wait >= 0.0f && wait <= kMaxSpawnWait)) {
                problems.At(doc, entry + "/lastTime",
                            "lastTime " + Number(wait) + " is not a wait from 0 to " +
                                Number(kMaxSpawnWait) + " s");
            }
        }
        if (tables.plants) {
            // Counts the plants unlocked by this level. At position 2, plants with levelUnlock 0,
            // 0, 1, 2, 3 and 5 give four, one short of kPlantsToChoose, so the level is reported.
            // The count can only grow with i: if the first level has enough plants, so do the
            // later ones.
            int choosable = 0;
            for (const auto& plant : tables.plants->plants) {
                choosable += plant.levelUnlock <= static_cast<int32_t>(i) ? 1 : 0;
            }
            if (choosable < kPlantsToChoose) {
                problems.At(doc, level,
                            "only " + std::to_string(choosable) + " plants of " + kPlantTable +
                                " can be chosen for this level (levelUnlock at most " +
                                std::to_string(i) + "); a battle starts with " +
                                std::to_string(kPlantsToChoose));
            }
        }
    }
}

void CheckMonsters(engine::Assets& assets, const Tables& tables,
                   engine::ContentProblems& problems) {
    if (!tables.monsters) {
        return;
    }
    const engine::JsonDocument doc = assets.ReadDocument(kMonsterTable);
    const auto& monsters = tables.monsters->monters;
    if (monsters.empty()) {
        problems.At(doc, "/monters", "no monsters: the waves have nothing to spawn");
    }
    // The names must match those the types are registered under. A null result makes
    // CheckTemplateCarries skip its test without a message.
    const engine::TypeInfo* ordinary = assets.types().Find("MonterBase");
    const engine::TypeInfo* boss = assets.types().Find("Boss");
    for (size_t i = 0; i < monsters.size(); ++i) {
        const DataMonter::Monter& monster = monsters[i];
        const std::string record = At("monters", i);
        // The record's type picks the behaviour its template must have, so a record of type Boss
        // without a Boss component on its template's root is reported.
        switch (monster.type) {
            case DataMonter::Type::Monter:
                CheckTemplateCarries(monster.prefab, ordinary, record + "/prefab",
                                     "a monster of type Monter", doc, problems);
                break;
            case DataMonter::Type::Boss:
                CheckTemplateCarries(monster.prefab, boss, record + "/prefab",
                                     "a monster of type Boss", doc, problems);
                break;
            // An enum variable can hold a number that has no enumerator, such as 2. Its template
            // is then left unchecked, but its speed is still tested below.
            default:
                problems.At(doc, record + "/type",
                            "type " + std::to_string(static_cast<int>(monster.type)) +
                                " is neither Monter (0) nor Boss (1)");
                break;
        }
        const float speed = monster.speedBasic;
        // Zero is refused here, unlike for a wait: 0 is reported, 0.5 and 20 pass, 20.5 is
        // reported.
        if (!(std::isfinite(speed) && speed > 0.0f && speed <= kMaxMonsterSpeed)) {
            problems.At(doc, record + "/speedBasic",
                        "speedBasic " + Number(speed) +
                            " is not a walking speed above 0 and at most " +
                            Number(kMaxMonsterSpeed));
        }
    }
}

// Each record names two templates with different roles. A bare BasePlant satisfies this check;
// CheckPlantPrefabHasAKind, run as the record loads, is what asks for a derived kind. That one in
// turn lets an empty PlantPrefab through, which is reported here.
void CheckPlants(engine::Assets& assets, const Tables& tables, engine::ContentProblems& problems) {
    if (!tables.plants) {
        return;
    }
    const engine::JsonDocument doc = assets.ReadDocument(kPlantTable);
    const engine::TypeInfo* plantBase = assets.types().Find("BasePlant");
    const engine::TypeInfo* cellFinder = assets.types().Find("ItemDrag");
    const auto& plants = tables.plants->plants;
    for (size_t i = 0; i < plants.size(); ++i) {
        const std::string record = At("plants", i);
        CheckTemplateCarries(plants[i].PlantPrefab, plantBase, record + "/PlantPrefab",
                             "the planted plant", doc, problems);
        CheckTemplateCarries(plants[i].plant, cellFinder, record + "/plant",
                             "the drag ghost that finds the cell", doc, problems);
    }
}

// An empty item list gives no problem, unlike an empty list of levels or monsters.
void CheckItems(engine::Assets& assets, const Tables& tables, engine::ContentProblems& problems) {
    if (!tables.items) {
        return;
    }
    const engine::JsonDocument doc = assets.ReadDocument(kShopTable);
    const engine::TypeInfo* skillGhost = assets.types().Find("SkillItemDrag");
    const auto& items = tables.items->itemsShop;
    for (size_t i = 0; i < items.size(); ++i) {
        CheckTemplateCarries(items[i].iconDrag, skillGhost, At("itemsShop", i) + "/iconDrag",
                             "the ghost dragged from the skill bar", doc, problems);
    }
}

void CheckTexts(engine::Assets& assets, const Tables& tables, engine::ContentProblems& problems) {
    if (!tables.texts) {
        return;
    }
    const engine::JsonDocument doc = assets.ReadDocument(kTextTable);
    const auto& texts = tables.texts->langs;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Texts and saved progress share one set of keys, so a text may not take a key that
        // IsProgressKey claims.
        if (IsProgressKey(texts[i].key)) {
            problems.At(doc, At("langs", i) + "/key",
                        "\"" + texts[i].key +
                            "\" is a key of the saved progress: its text would overwrite it");
        }
    }
}

// The order matters in two places. The required files come first, since TableIfPresent is silent
// about an absent table. All tables are loaded before the first check, since CheckLevels compares
// the waves with the monsters and the unlock levels with the plants.
void CheckGameContent(engine::Assets& assets, engine::ContentProblems& problems) {
    CheckRequiredFiles(assets, problems);
    Tables tables;
    tables.levels = TableIfPresent<DataLevel>(assets, kLevelTable, problems);
    tables.monsters = TableIfPresent<DataMonter>(assets, kMonsterTable, problems);
    tables.plants = TableIfPresent<DataPlants>(assets, kPlantTable, problems);
    tables.items = TableIfPresent<DataShop>(assets, kShopTable, problems);
    tables.texts = TableIfPresent<MutilLangue>(assets, kTextTable, problems);
    CheckLevels(assets, tables, problems);
    CheckMonsters(assets, tables, problems);
    CheckPlants(assets, tables, problems);
    CheckItems(assets, tables, problems);
    CheckTexts(assets, tables, problems);
}

}  // namespace

// Only hands the rule over; nothing is checked during this call. The behaviours are looked up by
// name when the rule runs, so their types must be registered by then.
void RegisterContentRules(engine::Assets& assets) {
    assets.AddContentRule(CheckGameContent);
}

}  // namespace game
