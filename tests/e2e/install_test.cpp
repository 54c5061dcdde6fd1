/*
 * Installs the build into a temporary folder, checks what was laid out, then starts the installed
 * binary twice through a shell from an unrelated working folder: once to validate, once to play a
 * battle. One temporary directory holds the installation, the working folder and the outputs. The
 * last check looks back at both runs, so the test itself must put nothing into the working folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunProgram.h"
#include "support/TraceFile.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadTrace;
using testing_support::RunProgram;
using testing_support::TempDir;

uintmax_t FolderBytes(const fs::path& folder) {
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    return total;
}

// A file that cannot be opened reads as an empty string, so the test asserts that the binary
// exists before searching its bytes.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with the given working folder and no ads (as RunHedgerow does).
testing_support::ProgramResult RunIn(const std::string& folder, const std::string& program,
                                     const std::string& args) {
    // The quotes keep paths with spaces whole, but a path must not contain a single quote. args is
    // pasted in unquoted for the shell to split, so callers quote the paths inside it. With exec
    // the exit code is the program's own, and a failed cd stops before it.
    return RunProgram("/bin/sh", {"-c", "cd '" + folder + "' && exec '" + program + "' " + args},
                      {{"HEDGEROW_ADS", "fill=0"}});
}

// `cmake --install` lays out a folder that plays from anywhere: the stripped binary and its
// content beside it. Run from another folder, the installed game finds its own content, checks
// it and plays an autoplayed battle to the end.
TEST(InstallTest, TheInstalledFolderPlaysFromAnotherFolder) {
    TempDir dir;
    const fs::path prefix = fs::path(dir.path()) / "Hedgerow";
    auto install =
        RunProgram(HEDGEROW_CMAKE, {"--install", HEDGEROW_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const fs::path binary = prefix / "hedgerow";
    ASSERT_TRUE(fs::is_regular_file(binary));
    ASSERT_TRUE(fs::is_directory(prefix / "assets" / "tables"));
    EXPECT_EQ(Read(prefix / "assets" / "tables" / "DataLevel.json"),
              Read(fs::path(HEDGEROW_ASSETS_DIR) / "tables" / "DataLevel.json"));
    // Stripped: the symbol table and the debugging sections are gone.
    const std::string image = Read(binary);
    // ELF files store section names as plain text, so a section that remains would show up in the
    // raw bytes.
    EXPECT_EQ(image.find(".symtab"), std::string::npos);
    EXPECT_EQ(image.find(".debug_info"), std::string::npos);

    const uintmax_t binaryBytes = fs::file_size(binary);
    const uintmax_t assetBytes = FolderBytes(prefix / "assets");
    std::printf("Installed folder: binary %.2f MB + assets %.2f MB = %.2f MB\n", binaryBytes / 1e6,
                assetBytes / 1e6, (binaryBytes + assetBytes) / 1e6);
    RecordProperty("binary_bytes", std::to_string(binaryBytes));
    RecordProperty("asset_bytes", std::to_string(assetBytes));

    const std::string elsewhere = dir.File("elsewhere");
    fs::create_directories(elsewhere);
    const std::string prefs = dir.File("prefs.db");
    auto validate = RunIn(elsewhere, binary.string(), "--validate");
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    // The full path shows that the content came from the installation and not from the source
    // assets.
    EXPECT_NE(validate.output.find("Content in " + (prefix / "assets").string() + " is sound."),
              std::string::npos)
        << validate.output;

    const std::string trace = dir.File("trace.jsonl");
    // Each output gets a path outside the working folder, which the emptiness check below relies
    // on.
    auto battle = RunIn(elsewhere, binary.string(),
                        "--headless --autoplay --level 1 --seed 1 --prefs '" + prefs +
                            "' --trace '" + trace + "' --screenshot '" + dir.File("end.png") + "'");
    ASSERT_EQ(battle.exitCode, 0) << battle.output;
    EXPECT_NE(battle.output.find("Level 1: victory"), std::string::npos) << battle.output;
    EXPECT_EQ(ReadTrace(trace, "victory").size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(dir.File("end.png")));
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing written into the working folder";
}

}  // namespace
