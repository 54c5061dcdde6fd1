/*
 * Tests the cache that lets the game skip checking content it has already found sound. A
 * fingerprint identifies the state of the content folder; Check reports the problems found, or an
 * empty string, and records the fingerprint when there are none, and Vouches tells whether a
 * fingerprint is the one recorded. The tests work on copies of the shipped content, change files
 * in them and compare the answers before and after. The last two also go through the program's own
 * entry points, once in this process and once as the built binary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ContentCheckCache.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflect.h"
#include "game/GameTypes.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using app::ContentCheckCache;
using testing_support::RunHedgerow;
using testing_support::TempDir;

// The tests break and rename tables, so each works on a copy of its own, in a folder that this
// call creates.
void CopyShippedContent(const std::string& to) {
    fs::copy(HEDGEROW_ASSETS_DIR, to, fs::copy_options::recursive);
}

// Binary mode keeps the bytes exactly as given, and the stream closes on return, so a fingerprint
// taken next sees the whole text.
void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Reads bytes without any newline conversion, so that writing them back restores the very same
// file.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kBrokenLevels =
    "{\"levels\": [\n  {\"id\": 1, \"NumberRow\": \"three\"}\n]}\n";

// Every change a designer can make to the content folder changes its fingerprint.
TEST(ContentCheckCacheTest, AnyChangeOfTheContentChangesTheFingerprint) {
    TempDir dir;
    const std::string content = dir.File("assets");
    CopyShippedContent(content);
    const std::string original = ContentCheckCache::Fingerprint(content);
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(ContentCheckCache::Fingerprint(content), original) << "stable";

    const std::string table = content + "/tables/DataShop.json";
    const std::string bytes = Read(table);
    // Each change comes with its undo, so each one starts from the original content. The lambdas
    // capture the test's locals by reference and must run before those go out of scope.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    std::string flipped = bytes;
    // Swaps the middle byte for a space, or for a tab if it is a space already, so the text
    // differs while its size stays the same.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == ' ' ? '\t' : ' ';
    const std::vector<Change> changes = {
        {"one byte, same size", [&] { Write(table, flipped); }, [&] { Write(table, bytes); }},
        {"a new file", [&] { Write(content + "/pictures/new.svg", "<svg/>"); },
         [&] { fs::remove(content + "/pictures/new.svg"); }},
        {"a renamed file", [&] { fs::rename(table, content + "/tables/DataShop2.json"); },
         [&] { fs::rename(content + "/tables/DataShop2.json", table); }},
        {"a removed file", [&] { fs::remove(table); }, [&] { Write(table, bytes); }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_NE(ContentCheckCache::Fingerprint(content), original) << change.what;
        change.undo();
        // Rewriting a file gives it a new modification time, yet the fingerprint must return to
        // its first value: it may depend on names and bytes, not on times.
        EXPECT_EQ(ContentCheckCache::Fingerprint(content), original) << change.what;
    }
    // A folder that does not exist has the empty fingerprint, which is why the first one above is
    // asserted not to be empty.
    EXPECT_TRUE(ContentCheckCache::Fingerprint(dir.File("missing")).empty());
}

// What one check needs, built anew each time so that nothing loaded by an earlier check is reused.
// The assets are constructed from the types and the log, which are declared first and so are
// destroyed last.
struct Checker {
    engine::TypeRegistry types;
    engine::Log log;
    std::unique_ptr<engine::Assets> assets;
    explicit Checker(const std::string& content) {
        engine::RegisterEngineTypes(types);
        game::RegisterGameTypes(types);
        assets = std::make_unique<engine::Assets>(content, types, log);
        engine::RegisterEngineAssets(*assets);
    }
};

// A sound check is remembered; a change of content, a corrupt or an unwritable cache file
// checks again, and bad content is never remembered.
TEST(ContentCheckCacheTest, RemembersOnlyASoundCheckOfTheSameContent) {
    TempDir dir;
    const std::string content = dir.File("assets");
    CopyShippedContent(content);
    const std::string file = dir.File("prefs.db.content-check");
    const ContentCheckCache cache(file);

    // The temporary Checker lives until the end of the full expression, long enough for Check to
    // use its assets.
    EXPECT_EQ(cache.Check(*Checker(content).assets), "");
    EXPECT_TRUE(cache.Vouches(ContentCheckCache::Fingerprint(content)));

    const std::string levels = content + "/tables/DataLevel.json";
    const std::string good = Read(levels);
    Write(levels, kBrokenLevels);
    // The change alone withdraws the approval, before any new check has run.
    EXPECT_FALSE(cache.Vouches(ContentCheckCache::Fingerprint(content)));
    EXPECT_NE(cache.Check(*Checker(content).assets).find("tables/DataLevel.json:2:26"),
              std::string::npos);
    EXPECT_FALSE(cache.Vouches(ContentCheckCache::Fingerprint(content))) << "never remembered";

    Write(levels, good);
    // Every round ends with a valid cache file, so the next one starts by spoiling a good cache.
    for (const char* corrupt : {"", "garbage", "hedgerow content check 1\n", "\x01\x02\n\n"}) {
        Write(file, corrupt);
        EXPECT_FALSE(cache.Vouches(ContentCheckCache::Fingerprint(content)));
        EXPECT_EQ(cache.Check(*Checker(content).assets), "") << corrupt;
        EXPECT_TRUE(cache.Vouches(ContentCheckCache::Fingerprint(content))) << "rewritten";
    }

    // A cache that cannot be written (its folder is a file) only means checking every time.
    Write(dir.File("blocked"), "");
    const ContentCheckCache unwritable(dir.File("blocked/prefs.db.content-check"));
    EXPECT_EQ(unwritable.Check(*Checker(content).assets), "");
    Write(levels, kBrokenLevels);
    // Without a usable cache, bad content must still be found.
    EXPECT_NE(unwritable.Check(*Checker(content).assets), "");
    EXPECT_TRUE(fs::is_regular_file(dir.File("blocked")));
}

// The cache is trusted only for starts to play: --validate checks everything even when the
// cache vouches for the content (here a cache forged for broken content).
TEST(ContentCheckCacheTest, TrustedForPlayNeverForValidate) {
    TempDir dir;
    const std::string content = dir.File("assets");
    CopyShippedContent(content);
    Write(content + "/tables/DataLevel.json", kBrokenLevels);
    const std::string prefs = dir.File("prefs.db");
    // The path is derived from the save, so Main, given the same --prefs below, would look at this
    // forged cache.
    const ContentCheckCache cache(ContentCheckCache::BesideStore(prefs));
    cache.Remember(ContentCheckCache::Fingerprint(content));
    // Shows that the forged cache really is honoured; without this the refusal below would prove
    // nothing about --validate.
    EXPECT_EQ(cache.Check(*Checker(content).assets), "") << "a vouched start skips the check";

    std::vector<std::string> args = {"hedgerow", "--validate", "--content",
                                     content,    "--prefs",    prefs};
    std::vector<char*> argv;
    // argv points into the strings of args, which therefore must not be changed or resized until
    // Main has returned.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    // Main runs inside the test process here, so its errors are caught by GoogleTest's capture
    // instead of by RunHedgerow.
    testing::internal::CaptureStderr();
    const int exitCode = app::Main(static_cast<int>(argv.size()), argv.data());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(errors.find("tables/DataLevel.json:2:26"), std::string::npos) << errors;
}

// The binary remembers a sound check beside its save and still refuses content changed since.
TEST(ContentCheckCacheTest, TheGameChecksAgainWhenContentChanges) {
    TempDir dir;
    const std::string content = dir.File("assets");
    CopyShippedContent(content);
    // The three runs share one save and so one cache file; only the content changes between the
    // second and the third.
    const std::vector<std::string> play = {
        "--headless", "--content", content, "--frames", "1", "--prefs", dir.File("prefs.db")};
    auto first = RunHedgerow(play);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::is_regular_file(dir.File("prefs.db.content-check")));
    auto second = RunHedgerow(play);
    EXPECT_EQ(second.exitCode, 0) << second.output;

    Write(content + "/tables/DataLevel.json", kBrokenLevels);
    auto broken = RunHedgerow(play);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("tables/DataLevel.json:2:26"), std::string::npos) << broken.output;
}

}  // namespace
