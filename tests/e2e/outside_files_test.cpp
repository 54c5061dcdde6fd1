// Files named from outside the game (--input, --prefs, --content, the ad-unit document's file:
// address) that are no regular file, or far too long, end the run with a clear error at once, or
// are turned down where the game plays on without them. Each run has a time limit, so a run that
// waits on a FIFO fails the test instead of hanging it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace outside_files_test {

namespace fs = std::filesystem;
using testing_support::RunHedgerowWithin;
using testing_support::TempDir;

// Long enough for a slow start under the address sanitizer; a run that waits on a FIFO never
// ends by itself.
constexpr double kRunLimitSeconds = 60.0;
// The longest content file and input script the game reads (64 MiB).
constexpr uintmax_t kContentLimit = uintmax_t{64} << 20;
// The longest ad-unit document the ads controller takes (64 KiB).
constexpr uintmax_t kAdDocumentLimit = 64 * 1024;

// Something at path that is no regular file, or a file too long to read.
enum class Kind { Fifo, Device, Folder, TooLong };

// Makes it; `longerThan` is the limit a TooLong file passes by one byte (a sparse file: no disk).
void Make(Kind kind, const std::string& path, uintmax_t longerThan) {
    fs::remove(path);
    switch (kind) {
        case Kind::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
            break;
        case Kind::Device:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::Folder:
            fs::create_directory(path);
            break;
        case Kind::TooLong:
            std::ofstream(path, std::ios::binary) << "{";
            fs::resize_file(path, longerThan + 1);
            break;
    }
}

std::string Says(Kind kind, uintmax_t limit) {
    switch (kind) {
        case Kind::Fifo:
            return "is a FIFO, not a regular file";
        case Kind::Device:
            return "is a device, not a regular file";
        case Kind::Folder:
            return "is a folder, not a regular file";
        case Kind::TooLong:
            return "is longer than the limit of " + std::to_string(limit) + " bytes";
    }
    return {};
}

const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Fifo:
            return "Fifo";
        case Kind::Device:
            return "Device";
        case Kind::Folder:
            return "Folder";
        case Kind::TooLong:
            return "TooLong";
    }
    return "";
}

// A copy of the shipped content made of hard links: a file is replaced, never written through.
std::string CopyContent(const TempDir& dir) {
    const std::string root = dir.File("assets");
    std::error_code linked;
    fs::copy(HEDGEROW_ASSETS_DIR, root,
             fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
    if (linked) {  // another file system: a plain copy
        fs::remove_all(root);
        fs::copy(HEDGEROW_ASSETS_DIR, root, fs::copy_options::recursive);
    }
    return root;
}

struct RefusedFileCase {
    const char* name;
    Kind kind;
    // Makes the file in dir and gives the run's arguments and the line it must print.
    std::function<std::pair<std::vector<std::string>, std::string>(const TempDir&, Kind)> setUp;
    int exitCode;
};

std::pair<std::vector<std::string>, std::string> InputScript(const TempDir& dir, Kind kind) {
    const std::string script = dir.File("script.json");
    Make(kind, script, kContentLimit);
    return {{"--input", script}, script + ": " + Says(kind, kContentLimit)};
}

std::pair<std::vector<std::string>, std::string> Save(const TempDir& dir, Kind kind) {
    const std::string save = dir.File("save.db");
    Make(kind, save, 0);
    return {{"--prefs", save}, "hedgerow: the preference store " + save + " " + Says(kind, 0)};
}

std::pair<std::vector<std::string>, std::string> LevelTable(const TempDir& dir, Kind kind) {
    const std::string root = CopyContent(dir);
    Make(kind, root + "/tables/DataLevel.json", kContentLimit);
    return {{"--content", root}, "tables/DataLevel.json: " + Says(kind, kContentLimit)};
}

// The first plant's icon, named by the plant table.
std::pair<std::vector<std::string>, std::string> PlantIcon(const TempDir& dir, Kind kind) {
    const std::string root = CopyContent(dir);
    std::ifstream table(root + "/tables/DataPlants.json");
    const std::string icon = nlohmann::json::parse(table).at("plants").at(0).at("icon");
    Make(kind, root + "/" + icon, kContentLimit);
    return {{"--content", root},
            "plants[0].icon: the content file \"" + icon + "\" " + Says(kind, kContentLimit)};
}

const RefusedFileCase kRefusedFileCases[] = {
    {"InputFifo", Kind::Fifo, InputScript, 1},
    {"InputDevice", Kind::Device, InputScript, 1},
    {"InputFolder", Kind::Folder, InputScript, 1},
    {"InputTooLong", Kind::TooLong, InputScript, 1},
    {"SaveFifo", Kind::Fifo, Save, 2},
    {"SaveFolder", Kind::Folder, Save, 2},
    {"LevelTableTooLong", Kind::TooLong, LevelTable, 1},
    {"LevelTableFifo", Kind::Fifo, LevelTable, 1},
    {"PlantIconFifo", Kind::Fifo, PlantIcon, 1},
};

class RefusedFileTest : public testing::TestWithParam<RefusedFileCase> {};

TEST_P(RefusedFileTest, EndsTheRunAtOnceWithALineThatNamesIt) {
    const RefusedFileCase& c = GetParam();
    TempDir dir;
    const auto [given, says] = c.setUp(dir, c.kind);
    std::vector<std::string> args = {"--headless", "--frames", "1", "--prefs", dir.File("p.db")};
    args.insert(args.end(), given.begin(), given.end());  // a later --prefs wins
    const auto run = RunHedgerowWithin(kRunLimitSeconds, args);
    ASSERT_FALSE(run.timedOut) << "the run waited on the file:\n" << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(says), std::string::npos) << "expected: " << says << "\ngot:\n"
                                                        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, testing::ValuesIn(kRefusedFileCases),
                         [](const testing::TestParamInfo<RefusedFileCase>& info) {
                             return std::string(info.param.name);
                         });

// The ad-unit document is fetched while the game plays: one that cannot be read is a failed
// fetch ("data error :"), and the frames go on.
class AdUnitsFileTest : public testing::TestWithParam<Kind> {};

TEST_P(AdUnitsFileTest, IsAFailedFetchAndTheFramesGoOn) {
    TempDir dir;
    const std::string root = CopyContent(dir);
    const std::string document = root + "/ads/AdUnits.json";
    Make(GetParam(), document, kAdDocumentLimit);
    const std::string trace = dir.File("trace.jsonl");
    const auto run =
        RunHedgerowWithin(kRunLimitSeconds, {"--headless", "--frames", "30", "--content", root,
                                             "--prefs", dir.File("p.db"), "--trace", trace});
    ASSERT_FALSE(run.timedOut) << "the fetch held up the frames:\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string expected = "data error :the file of file://" +
                                 fs::path(document).lexically_normal().string() + " " +
                                 Says(GetParam(), kAdDocumentLimit);
    EXPECT_NE(run.output.find(expected), std::string::npos)
        << "expected: " << expected << "\ngot:\n"
        << run.output;
    // The failure is written while the frames run, not before the first one.
    std::ifstream in(trace);
    int failedAt = -1;
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["ev"] == "log" && event["line"] == expected) {
            failedAt = event["frame"];
        }
    }
    EXPECT_GE(failedAt, 1) << "the trace has the failed fetch during the frames";
}

INSTANTIATE_TEST_SUITE_P(Files, AdUnitsFileTest,
                         testing::Values(Kind::Fifo, Kind::Device, Kind::Folder, Kind::TooLong),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return std::string(Name(info.param));
                         });

}  // namespace outside_files_test
