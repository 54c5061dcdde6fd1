// The content check refuses a plant record whose template carries no plant kind: such a plant is
// paid for and planted but stands inert.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {

using testing_support::RunHedgerow;
using testing_support::TempDir;

// Reads the whole file into one string. A file that can't be opened gives an empty string, which
// the test then catches when its search for the kind fails.
std::string PlantContentRead(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlantContentTest, ValidateReportsAPlantTemplateWithoutAPlantKind) {
    // The match includes the line break and the six-space indent, so it depends on how the
    // template is laid out as well as on its fields.
    const std::string kind = "{\n      \"type\": \"BladeLeaf\",";
    struct Case {
        const char* name;
        bool keepTheBase;  // the kind's component becomes a bare BasePlant, or goes altogether
    };
    const Case cases[] = {{"kind removed", false}, {"only the base", true}};
    for (const Case& c : cases) {
        TempDir dir;
        std::filesystem::copy(HEDGEROW_ASSETS_DIR, dir.path(),
                              std::filesystem::copy_options::recursive);
        const std::string plant = dir.File("templates/plants/BladeLeaf/Plant.json");
        std::string text = PlantContentRead(plant);
        const size_t at = text.find(kind);
        ASSERT_NE(at, std::string::npos) << "the shipped template carries its kind";
        // Deeper objects close at a wider indent, so the first brace at four spaces ends this
        // component.
        const size_t close = text.find("\n    },\n", at);
        ASSERT_NE(close, std::string::npos);
        // The replacement stops just before the old closing brace, which then closes the new
        // object.
        if (c.keepTheBase) {
            // Only the fields the base knows.
            text.replace(at, close - at,
                         "{\"type\": \"BasePlant\", \"anim\": \"./Figure\", \"animState\": "
                         "[\"idle\", \"attack\"]");
        } else {
            // Removes whole lines: from the four spaces before the opening brace through the eight
            // characters of the closing line. With at = 100 and close = 300, it erases 212
            // characters from 96.
            text.erase(at - 4, close + 8 - (at - 4));
        }
        // The temporary stream closes at the end of this statement, so the edited file is complete
        // before the program reads it.
        std::ofstream(plant) << text;

        auto run = RunHedgerow({"--validate", "--content", dir.path()});
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("tables/DataPlants.json:"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("plants[8].PlantPrefab: the plant template "
                                  "templates/plants/BladeLeaf/Plant.json has no plant behaviour"),
                  std::string::npos)
            << c.name << "\n"
            << run.output;
    }
}

}  // namespace
