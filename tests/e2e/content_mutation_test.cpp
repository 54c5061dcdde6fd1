// Content that a battle cannot be played with is refused by --validate, each problem with its
// file and place: mutations of a copy of the shipped content, one case each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace content_mutation_test {

namespace fs = std::filesystem;
using testing_support::RunHedgerow;
using testing_support::TempDir;

// A copy of the shipped content made of hard links: a file is replaced, never written through.
class ContentCopy {
  public:
    // The error-code overload reports a failed link instead of throwing, which leaves room for the
    // fallback. A failure of the second copy throws and so fails the test that builds the object.
    ContentCopy() {
        std::error_code linked;
        fs::copy(HEDGEROW_ASSETS_DIR, root(),
                 fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
        if (linked) {  // another file system: a plain copy
            // The first attempt may have stopped halfway. Its leftovers have to go, because a copy
            // without an overwrite option reports an error on a file that already exists.
            fs::remove_all(root());
            fs::copy(HEDGEROW_ASSETS_DIR, root(), fs::copy_options::recursive);
        }
    }
    std::string root() const { return dir_.File("assets"); }
    // Binary mode keeps every byte, so offsets found in the text are offsets in the file. A file
    // that cannot be opened reads as an empty text.
    std::string Read(const std::string& path) const {
        std::ifstream in(root() + "/" + path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& path, const std::string& text) const {
        const fs::path full = root() + "/" + path;
        fs::create_directories(full.parent_path());
        // The name may be a hard link to the shipped file, and opening it for writing would
        // truncate the shipped content as well. Removing it first makes the stream create a
        // separate file. Removing a name that does not exist is no error, so new files can be
        // written too.
        fs::remove(full);
        std::ofstream(full, std::ios::binary) << text;
    }
    // Takes away only the copy's name for the file; a shipped file linked to it keeps its data.
    void Remove(const std::string& path) const { fs::remove(root() + "/" + path); }

  private:
    TempDir dir_;
};

// "path:line:col" of a byte offset in a file's text.
std::string Where(const std::string& path, const std::string& text, size_t offset) {
    // Lines and columns count from 1, and columns count bytes, so a UTF-8 letter of two bytes
    // moves the column by two. In {"levels": []} the bracket is at offset 11 with no newline
    // before it, which gives 1:12. The offset must not lie beyond the end of the text.
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return path + ":" + std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

// Replaces the first match of pattern's group 1 in a file with value; returns "path:line:col"
// of the new value.
std::string ReplaceFirst(const ContentCopy& copy, const std::string& path,
                         const std::string& pattern, const std::string& value) {
    std::string text = copy.Read(path);
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern))) {
        // This marks the test as failed but does not stop it; the caller goes on with an
        // expectation that lacks its place.
        ADD_FAILURE() << pattern << " is not in " << path;
        return {};
    }
    // The match holds iterators into the text, so its position and length are taken before the
    // replacement invalidates them.
    const size_t at = static_cast<size_t>(match.position(1));
    text.replace(at, static_cast<size_t>(match.length(1)), value);
    copy.Write(path, text);
    // Nothing before the offset has changed, so it marks the start of the new value whatever its
    // length. The file is written back, so further calls on the same copy add up.
    return Where(path, text, at);
}

// The place of the first match of pattern's group 1 in a file, unchanged.
std::string PlaceOf(const ContentCopy& copy, const std::string& path, const std::string& pattern) {
    // Reads the file as it is now, so the place takes in changes made earlier to the same copy.
    const std::string text = copy.Read(path);
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern))) {
        ADD_FAILURE() << pattern << " is not in " << path;
        return {};
    }
    return Where(path, text, static_cast<size_t>(match.position(1)));
}

// The first value of a field in a file, as written ("templates/x.json" without quotes).
std::string FirstValue(const ContentCopy& copy, const std::string& path, const std::string& field) {
    const std::string text = copy.Read(path);
    std::smatch match;
    // The pattern wants exactly one space after the colon and a quoted value. The field name goes
    // into the regular expression unescaped. Without a match the result is an empty string, with
    // no failure reported here.
    std::regex_search(text, match, std::regex("\"" + field + "\": \"([^\"]*)\""));
    return match[1];
}

// These paths are relative to the content root. They serve both to open a file in the copy and as
// the start of the expected message.
constexpr const char* kLevels = "tables/DataLevel.json";
constexpr const char* kMonsters = "tables/DataMonter.json";
constexpr const char* kPlants = "tables/DataPlants.json";
constexpr const char* kShop = "tables/DataShop.json";
constexpr const char* kTexts = "tables/MutilLangue.json";
constexpr const char* kLevelScene = "scenes/Level.json";

struct MutationCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    // Changes the copy and returns the problem it expects: "file:line:col: path: message".
    std::function<std::string(const ContentCopy&)> mutate;
};

// The quotes belong to the replaced group, so the expected column is that of the opening quote.
std::string TextKeyCase(const ContentCopy& copy, const std::string& key) {
    return ReplaceFirst(copy, kTexts, "\"key\": (\"[^\"]*\")", "\"" + key + "\"") +
           ": langs[0].key: \"" + key + "\" is a key of the saved progress";
}

// The list test at the end takes entries 0 and 7 by position, so inserting or moving entries
// before them changes what it checks. An expectation may be just the beginning of a message, since
// it is searched for as a substring.
const MutationCase kMutationCases[] = {
    {"MonterIdBeyondTheTable",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kLevels, "\"monterId\": (\\d+)", "99") +
                ": levels[0].listSwamp[0].monterId: monterId 99 is not a position in the monster "
                "table";
     }},
    {"MonterIdNegative",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kLevels, "\"monterId\": (\\d+)", "-1") +
                ": levels[0].listSwamp[0].monterId: monterId -1 is not a position";
     }},
    {"NullPrefab",
     [](const ContentCopy& c) {
         // The group includes the quotes, so the field becomes a bare null and not the string
         // "null".
         return ReplaceFirst(c, kMonsters, "\"prefab\": (\"[^\"]*\")", "null") +
                ": monters[0].prefab: no template: a monster of type Monter needs one with "
                "MonterBase";
     }},
    {"PlantTemplateAsPrefab",
     [](const ContentCopy& c) {
         // Borrows a template that a plant already uses, so the reference leads somewhere and only
         // the missing component is at fault.
         const std::string plant = FirstValue(c, kPlants, "PlantPrefab");
         return ReplaceFirst(c, kMonsters, "\"prefab\": (\"[^\"]*\")", "\"" + plant + "\"") +
                ": monters[0].prefab: the template " + plant + " has no MonterBase on its root";
     }},
    {"TypeOutsideTheEnumeration",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kMonsters, "\"type\": (\"Monter\")", "7") +
                ": monters[0].type: type 7 is neither Monter (0) nor Boss (1)";
     }},
    {"EmptyWave",
     [](const ContentCopy& c) {
         // The group ends at the first closing bracket, so this works as long as the wave's
         // entries contain no arrays of their own.
         return ReplaceFirst(c, kLevels, "\"listSwamp\": (\\[[^\\]]*\\])", "[]") +
                ": levels[0].listSwamp: an empty wave";
     }},
    {"NoLevels",
     [](const ContentCopy& c) {
         c.Write(kLevels, "{\"levels\": []}\n");
         return std::string(kLevels) + ":1:12: levels: no levels";
     }},
    {"NegativeSpeed",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kMonsters, "\"speedBasic\": ([0-9.]+)", "-0.5") +
                ": monters[0].speedBasic: speedBasic -0.5 is not a walking speed";
     }},
    {"AbsurdSpeed",
     [](const ContentCopy& c) {
         // The message prints the number in the short stream format, so 1e9 is expected back as
         // 1e+09.
         return ReplaceFirst(c, kMonsters, "\"speedBasic\": ([0-9.]+)", "1e9") +
                ": monters[0].speedBasic: speedBasic 1e+09 is not a walking speed";
     }},
    {"EndlessWait",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kLevels, "\"lastTime\": ([0-9.]+)", "1e30") +
                ": levels[0].listSwamp[0].lastTime: lastTime 1e+30 is not a wait from 0 to 600 s";
     }},
    {"NegativeShopPrice",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kShop, "\"gia\": (\\d+)", "-50") +
                ": itemsShop[0].gia: gia -50 is a negative price: paying it would add gold";
     }},
    {"NegativePlantPrice",
     [](const ContentCopy& c) {
         return ReplaceFirst(c, kPlants, "\"price\": (\\d+)", "-50") +
                ": plants[0].price: price -50 is a negative price: paying it would add sun";
     }},
    {"UIRectCoveringTheLevelSelect",
     [](const ContentCopy& c) {
         // [\s\S] also matches newlines, and the lazy repeat stops at the nearest size after the
         // name. The width is 2 to the power 31, one more than a signed 32-bit integer can hold,
         // and is printed with six digits.
         return ReplaceFirst(c, kLevelScene,
                             "\"name\": \"Board\"[\\s\\S]*?\"size\": (\\[[^\\]]*\\])",
                             "[2147483648, 560]") +
                ": objects[3].children[1].components[0].size: size (2.14748e+09, 560) is beyond "
                "100000 canvas units";
     }},
    {"LevelButtonFarOffTheScreen",
     [](const ContentCopy& c) {
         // Only whitespace may stand between name and position, which ties the match to this one
         // object. Two numbers are written but three expected, the last being 0; -468 is within
         // the limit, so y alone breaks it.
         return ReplaceFirst(c, kLevelScene,
                             "\"name\": \"Level1\",\\s*\"position\": (\\[[^\\]]*\\])",
                             "[-468, -2147483648]") +
                ": objects[3].children[1].children[1].position: position (-468, -2.14748e+09, 0) "
                "is beyond 100000 units from its parent";
     }},
    {"NoMonsters",
     [](const ContentCopy& c) {
         c.Write(kMonsters, "{\"monters\": []}\n");
         return std::string(kMonsters) + ":1:13: monters: no monsters";
     }},
    {"FewerThanFivePlantsToChoose",
     [](const ContentCopy& c) {
         // The returned place is dropped: the plant table is changed, but the problem is reported
         // at the opening brace of the first level. Raising one plant from 0 to 3 leaves 4 to
         // choose there, one short of five.
         ReplaceFirst(c, kPlants, "\"levelUnlock\": (0)", "3");
         return PlaceOf(c, kLevels, "\"levels\": \\[\\s*(\\{)") +
                ": levels[0]: only 4 plants of tables/DataPlants.json can be chosen for this level";
     }},
    {"SceneWithoutObjects",
     [](const ContentCopy& c) {
         c.Write("scenes/Finish.json", "{\"objects\": []}\n");
         return std::string("scenes/Finish.json:1:13: objects: a scene needs at least one object");
     }},
    {"MissingBattleScene",
     [](const ContentCopy& c) {
         c.Remove("scenes/Game.json");
         // A missing file has no line or column, so the path is followed directly by the message.
         return std::string("scenes/Game.json: missing: the game opens it for the battle");
     }},
    {"GarbagePicture",
     [](const ContentCopy& c) {
         // The length is given because the bytes include a zero, at which a plain C string would
         // end: 2 bytes, 7 letters and 2 more bytes make 11.
         c.Write("pictures/ui/Garbage.svg", std::string("\x89\x01garbage\x00\xff", 11));
         return std::string("pictures/ui/Garbage.svg: not an SVG or PNG picture");
     }},
    {"ZeroBytePicture",
     [](const ContentCopy& c) {
         c.Write("pictures/ui/Empty.svg", "");
         return std::string("pictures/ui/Empty.svg: not an SVG or PNG picture");
     }},
    {"CutOffPicture",
     [](const ContentCopy& c) {
         const std::string icon = FirstValue(c, kPlants, "icon");
         const std::string text = c.Read(icon);
         // Keeping the first half leaves the start of the picture readable but loses its closing
         // tag.
         c.Write(icon, text.substr(0, text.size() / 2));
         return icon + ": an SVG picture ends with </svg>";
     }},
    {"GoldKeyAsTranslationKey", [](const ContentCopy& c) { return TextKeyCase(c, "PlayerGold_"); }},
    {"UnlockKeyAsTranslationKey",
     [](const ContentCopy& c) { return TextKeyCase(c, "Unlock_Level"); }},
    {"ItemKeyAsTranslationKey", [](const ContentCopy& c) { return TextKeyCase(c, "ShopItem_2"); }},
    {"StarsKeyAsTranslationKey",
     [](const ContentCopy& c) { return TextKeyCase(c, "Hedgerow_Stars_4"); }},
    {"PlantGhostWithoutCellFinder",
     [](const ContentCopy& c) {
         // The preview template exists but is of the wrong kind for this field, so the complaint
         // concerns its root component and not a missing file.
         const std::string preview = FirstValue(c, kPlants, "PlantTemp");
         return ReplaceFirst(c, kPlants, "\"plant\": (\"[^\"]*\")", "\"" + preview + "\"") +
                ": plants[0].plant: the template " + preview + " has no ItemDrag on its root";
     }},
    {"SkillGhostWithoutSkillDrag",
     [](const ContentCopy& c) {
         const std::string shop = FirstValue(c, kShop, "itemShop");
         return ReplaceFirst(c, kShop, "\"iconDrag\": (\"[^\"]*\")", "\"" + shop + "\"") +
                ": itemsShop[0].iconDrag: the template " + shop +
                " has no SkillItemDrag on its root";
     }},
};

class ContentMutationTest : public testing::TestWithParam<MutationCase> {};

// Each case gets its own copy, so no change reaches another case. The exit code must be exactly 1,
// so a crash or a run that accepts the content fails as well.
TEST_P(ContentMutationTest, ValidateRefusesItWithItsFileAndPlace) {
    ContentCopy copy;
    const std::string expected = GetParam().mutate(copy);
    const auto run = RunHedgerow({"--validate", "--content", copy.root()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(expected), std::string::npos)
        << "expected: " << expected << "\ngot:\n"
        << run.output;
    // Checks only that the closing summary is there; its count is checked by the list test below.
    EXPECT_NE(run.output.find(" in the content of "), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Mutations, ContentMutationTest, testing::ValuesIn(kMutationCases),
                         [](const testing::TestParamInfo<MutationCase>& info) {
                             // Gives names such as
                             // Mutations/ContentMutationTest.ValidateRefusesItWithItsFileAndPlace/NullPrefab,
                             // which can be used to run a single case.
                             return std::string(info.param.name);
                         });

TEST(ContentMutationListTest, EveryProblemIsListedAndCounted) {
    ContentCopy copy;
    // The four changes touch four different files, so none of them shifts the line or column
    // expected for another.
    const std::string wave = kMutationCases[0].mutate(copy);
    const std::string speed = kMutationCases[7].mutate(copy);
    const std::string key = TextKeyCase(copy, "Selected_Level");
    copy.Remove("scenes/Game.json");
    const auto run = RunHedgerow({"--validate", "--content", copy.root()});
    EXPECT_EQ(run.exitCode, 1);
    for (const std::string& expected :
         {wave, speed, key, std::string("scenes/Game.json: missing")}) {
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    }
    // The exact count also shows that no change causes a second problem and that the rest of the
    // content adds none.
    EXPECT_NE(run.output.find("4 problems in the content of " + copy.root() + "."),
              std::string::npos)
        << run.output;
}

}  // namespace content_mutation_test
