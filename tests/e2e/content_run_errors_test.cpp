// Content the game cannot run with ends a run with its file and place and exit code 1, whether
// the run validates or plays, and never with an abort.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace content_run_errors_test {

namespace fs = std::filesystem;
using testing_support::RunHedgerow;
using testing_support::TempDir;

// Crosses a table of broken content folders with three command lines. Each case builds its folder
// inside a fresh temporary directory, then the game binary runs on it three times: validating,
// headless from its default start, and headless at level 1. The expected texts are plain
// substrings, and all of them must appear in the output of each run, so they can hold only what
// validating and playing both print.
struct RunErrorCase {
    const char* name;
    // Makes the content folder under dir and returns its path.
    std::function<std::string(const TempDir& dir)> content;
    std::vector<std::string> expected;  // in the output of every run
};

// The whole folder is copied so that the one absent file is the only defect and the real assets
// stay untouched. The path is relative to the assets root. Call it once per directory: a second
// copy would throw on the files already there.
std::string CopyWithout(const TempDir& dir, const std::string& path) {
    const std::string root = dir.File("assets");
    fs::copy(HEDGEROW_ASSETS_DIR, root, fs::copy_options::recursive);
    fs::remove(root + "/" + path);
    return root;
}

TEST(ContentRunErrorsTest, ContentTheGameCannotRunWithEndsEveryRunWithItsFile) {
    const RunErrorCase cases[] = {
        {"no translation table",
         [](const TempDir& dir) { return CopyWithout(dir, "tables/MutilLangue.json"); },
         {"tables/MutilLangue.json: missing: the game opens it for the translated texts"}},
        {"no loading scene",
         [](const TempDir& dir) { return CopyWithout(dir, "scenes/Loading.json"); },
         {"scenes/Loading.json: missing"}},
        {"an empty content folder",
         [](const TempDir& dir) {
             // The folder must exist, or this would become the case of a folder that is not there.
             fs::create_directories(dir.File("empty"));
             return dir.File("empty");
         },
         {"tables/DataLevel.json: missing", "tables/MutilLangue.json: missing",
          "scenes/Game.json: missing", "10 problems in the content of"}},
        {"a content folder that is not there",
         [](const TempDir& dir) { return dir.File("nowhere"); },
         {"/nowhere: no such content folder"}},
    };
    for (const RunErrorCase& c : cases) {
        TempDir dir;
        const std::string content = c.content(dir);
        const std::string prefs = dir.File("prefs.db");
        const std::vector<std::vector<std::string>> runs = {
            {"--validate", "--content", content},
            {"--headless", "--content", content, "--frames", "5", "--prefs", prefs},
            {"--headless", "--content", content, "--level", "1", "--frames", "5", "--prefs", prefs},
        };
        for (const auto& args : runs) {
            const auto run = RunHedgerow(args);
            EXPECT_EQ(run.exitCode, 1) << c.name << " / " << args[0] << "\n" << run.output;
            for (const std::string& expected : c.expected) {
                EXPECT_NE(run.output.find(expected), std::string::npos)
                    << c.name << " / " << args[0] << ": expected " << expected << "\n"
                    << run.output;
            }
            // libstdc++ prints this word when an uncaught exception ends the program.
            EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
        }
    }
}

}  // namespace content_run_errors_test
