/*
 * Exercises the preference store against real SQLite files in a folder that belongs to the running
 * test. The usual path is to write through a store, close it by leaving a scope or by assigning an
 * in-memory store over it, then open the same path again and compare values, log lines and the
 * files left behind. Helpers first put something in the way: damaged bytes, foreign logs, locks,
 * permissions, a full disk or a killed process. Closing before reopening matters, because a second
 * store on one save is refused and plays from memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;

std::string ReadPrefsTestFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so a comparison with a non-empty
    // original also fails when the file is missing.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WritePrefsTestFile(const fs::path& path, const std::string& bytes) {
    // Truncating lets the damage helpers rewrite an existing save in place without leaving a tail
    // of its old bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomPrefsBytes(std::size_t count, unsigned seed) {
    // The caller fixes the seed, so repeated runs meet the same garbage and a failure can be
    // reproduced.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(random));
    }
    return bytes;
}

// Runs SQL on a database file through SQLite directly, the way another program would.
void ExecPrefsTestSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it. The connection is closed before the
    // assertion below, because a failed ASSERT returns at once and would leave the file open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives a test its folder, the path of the save in it and a log whose lines can be counted.
// Derived fixtures add parameters or obstacles, and call this TearDown last when they have
// something of their own to undo.
class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing_support::FreshFolderForThisTest("hedgerow-prefs");
        path_ = dir_ / "prefs.db";
        log_.SetEcho(false);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Uses path_ as it stands at the call, so a test can point it elsewhere first, as the one with
    // missing folders does. The returned store has to be closed before the next Open if that one
    // is to get the file.
    PrefStore Open() { return PrefStore::Open(path_.string(), log_); }

    // Every file in the test folder except the store and its journals.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // Matches by prefix: "prefs.db.corrupt-1" and "prefs.db.corrupt-1-wal" are listed,
            // while "prefs.db-wal.corrupt-1", a log moved aside on its own, is not.
            if (name.rfind("prefs.db.corrupt-", 0) == 0) {
                names.push_back(name);
            }
        }
        // Directory iteration has no fixed order, and the tests compare the whole list or take its
        // front.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path path_;
    // A member, so that it outlives the stores local to a test body; a store can still write a
    // line while it closes.
    Log log_;
};

// --- values ------------------------------------------------------------------------------

TEST_F(PrefStoreTest, IntsRoundTrip) {
    const std::int32_t values[] = {0,
                                   1,
                                   -1,
                                   20,
                                   1000,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    PrefStore store = Open();
    for (std::int32_t value : values) {
        store.SetInt("PlayerGold_", value);
        // The default is a number missing from the list above, so an absent value cannot pass for
        // a stored one.
        EXPECT_EQ(store.GetInt("PlayerGold_", 12345), value);
    }
}

TEST_F(PrefStoreTest, StringsRoundTrip) {
    // The explicit length 8 keeps the zero byte inside "with\0nul", which a plain literal would
    // cut to "with". The quote and semicolons would break a statement that had the value pasted
    // into its text.
    const std::string values[] = {
        "",
        "Lock",
        "Info: ",
        "  leading and trailing  ",
        "Th\xc3\xb4ng tin: ",  // Vietnamese
        std::string("with\0nul", 8),
        std::string(20000, 'x'),
        "'; DROP TABLE prefs; --",
    };
    PrefStore store = Open();
    for (const std::string& value : values) {
        store.SetString("Shops Info", value);
        EXPECT_EQ(store.GetString("Shops Info"), value);
        // With the empty string this shows that a stored empty text wins over the reader's
        // default.
        EXPECT_EQ(store.GetString("Shops Info", "default"), value);
    }
}

TEST_F(PrefStoreTest, KeysAreExactAndCaseSensitive) {
    PrefStore store = Open();
    // Neighbours differ by case, by a trailing space, by a leading zero or by one being the start
    // of another, which are the ways in which a loose comparison would merge them.
    const std::string keys[] = {
        "",           "a",           "A",         "PlayerItem_1", "PlayerItem_10", "PlayerItem_01",
        "Level Text", "Level Text ", "ke\xc3\xbd"};
    // All keys are written before any is read. If "a" (index 1, value 101) and "A" (index 2, value
    // 102) were one key, the read of "a" would give 102.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        store.SetInt(keys[i], static_cast<std::int32_t>(i) + 100);
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<std::int32_t>(i) + 100) << keys[i];
    }
}

TEST_F(PrefStoreTest, AbsentKeysReadAsTheReadersDefault) {
    PrefStore store = Open();
    for (std::int32_t fallback : {0, 1, 1000, 10000, -7}) {
        EXPECT_EQ(store.GetInt("PlayerGold_", fallback), fallback);
    }
    EXPECT_EQ(store.GetString("Dialog Gold"), "");
    EXPECT_EQ(store.GetString("Lock Text", "Lock"), "Lock");
    EXPECT_FALSE(store.HasKey("PlayerGold_"));
}

TEST_F(PrefStoreTest, HasKeySeesEitherTypeAndEmptyText) {
    PrefStore store = Open();
    // Zero and empty text are the values a reader might take for "nothing there", so presence must
    // not be judged from the value.
    store.SetInt("SOUND_", 0);
    store.SetString("On", "");
    EXPECT_TRUE(store.HasKey("SOUND_"));
    EXPECT_TRUE(store.HasKey("On"));
    EXPECT_FALSE(store.HasKey("sound_"));
    EXPECT_FALSE(store.HasKey("Off"));
}

TEST_F(PrefStoreTest, WritingAKeyReplacesValueAndType) {
    PrefStore store = Open();
    store.SetInt("k", 5);
    store.SetInt("k", 6);
    EXPECT_EQ(store.GetInt("k", 0), 6);

    store.SetString("k", "text");
    // The key now holds text, so the number 6 written before it must be gone and not linger beside
    // the new value.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "text");

    store.SetInt("k", 7);
    EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("k", -1), 7);

    // The same digits in the other type are still a change of type.
    store.SetString("k", "7");
    // A write of the held value is skipped, as a later test shows. If that comparison looked at
    // the digits without the type, this change from 7 to "7" would be skipped too and the read
    // would still give 7.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "7");
    store.SetInt("k", 7);
    EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("k", -1), 7);
}

TEST_F(PrefStoreTest, ReadingTheOtherTypeGivesTheDefault) {
    PrefStore store = Open();
    store.SetInt("Unlock_Level", 3);
    // No conversion takes place on reading: the text "5" read as a number gives the default -1 and
    // not 5.
    store.SetString("Level Text", "5");  // a number as text is still text
    store.SetString("Dialog Gold", "");

    EXPECT_EQ(store.GetString("Unlock_Level"), "");
    EXPECT_EQ(store.GetString("Unlock_Level", "none"), "none");
    EXPECT_EQ(store.GetInt("Level Text", -1), -1);
    EXPECT_EQ(store.GetInt("Dialog Gold", 42), 42);
}

TEST_F(PrefStoreTest, DeleteKeyRemovesOnlyThatKey) {
    PrefStore store = Open();
    store.SetInt("PlayerItem_1", 1);
    store.SetInt("PlayerItem_2", 2);
    store.DeleteKey("PlayerItem_1");
    // Deleting an absent key has no effect and raises no error.
    store.DeleteKey("never written");
    EXPECT_FALSE(store.HasKey("PlayerItem_1"));
    EXPECT_EQ(store.GetInt("PlayerItem_2", 0), 2);
}

TEST_F(PrefStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    {
        PrefStore store = Open();
        store.SetInt("PlayerGold_", 1000);
        store.SetString("Lock Text", "Lock");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("PlayerGold_"));
        EXPECT_FALSE(store.HasKey("Lock Text"));
        // Written after the deletion so that the reopened store shows both in the right order: the
        // old keys gone, this one kept.
        store.SetInt("MUSIC_", 1);
        EXPECT_EQ(store.GetInt("MUSIC_", 0), 1);
    }
    PrefStore reopened = Open();
    EXPECT_FALSE(reopened.HasKey("PlayerGold_"));
    EXPECT_FALSE(reopened.HasKey("Lock Text"));
    EXPECT_EQ(reopened.GetInt("MUSIC_", 0), 1);
}

TEST_F(PrefStoreTest, InMemoryStoreBehavesTheSame) {
    PrefStore store = PrefStore::InMemory();
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(store.GetString("b"), "two");
    // The type rule holds in memory as well: a number read as text gives the default.
    EXPECT_EQ(store.GetString("a", "x"), "x");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(PrefStoreTest, MovedStoreKeepsItsContent) {
    PrefStore first = Open();
    first.SetInt("PlayerGold_", 1234);
    PrefStore second = std::move(first);
    EXPECT_EQ(second.GetInt("PlayerGold_", 0), 1234);
    PrefStore third = PrefStore::InMemory();
    // Move assignment replaces a store that is already live: the in-memory one is dropped, and the
    // file, with its persistence, comes over from the source.
    third = std::move(second);
    EXPECT_EQ(third.GetInt("PlayerGold_", 0), 1234);
    EXPECT_TRUE(third.IsPersistent());
}

// --- the file -------------------------------------------------------------------------------

TEST_F(PrefStoreTest, ValuesSurviveReopening) {
    {
        PrefStore store = Open();
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("PlayerGold_", 1100);
        store.SetInt("ShopItem_3", 19);
        store.SetString("Shops Price", "Gi\xc3\xa1: ");
        // An empty text has to survive the file too, where it could be confused with no value;
        // after reopening both HasKey and the default are checked for it.
        store.SetString("Dialog Gold", "");
    }
    PrefStore store = Open();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 1100);
    EXPECT_EQ(store.GetInt("ShopItem_3", 0), 19);
    EXPECT_EQ(store.GetString("Shops Price"), "Gi\xc3\xa1: ");
    EXPECT_TRUE(store.HasKey("Dialog Gold"));
    EXPECT_EQ(store.GetString("Dialog Gold", "default"), "");
    // The type is kept in the file: the number 19 still does not read as text after reopening.
    EXPECT_EQ(store.GetString("ShopItem_3", "not text"), "not text");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefStoreTest, OpenCreatesMissingFolders) {
    // Two levels are missing, "a" and "a/b", so creating just the last folder would not be enough.
    path_ = dir_ / "a" / "b" / "prefs.db";
    {
        PrefStore store = Open();
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Selected_Level", 4);
    }
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_EQ(Open().GetInt("Selected_Level", 0), 4);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefStoreTest, RewritingTheHeldValueLeavesTheFileAlone) {
    PrefStore store = Open();
    store.SetInt("PlayerGold_", 1000);
    store.SetString("Lock Text", "Lock");
    const fs::path wal = path_.string() + "-wal";
    // Asserted first because file_size throws for a missing file. The log exists while the store
    // is open, since writes go there before they reach the main file.
    ASSERT_TRUE(fs::exists(wal));
    const auto walSize = fs::file_size(wal);

    store.SetInt("PlayerGold_", 1000);
    store.SetString("Lock Text", "Lock");
    // In write-ahead mode a committed change appends frames to the log, so an unchanged size means
    // that the two repeated writes put nothing on disk.
    EXPECT_EQ(fs::file_size(wal), walSize);

    store.SetInt("PlayerGold_", 1001);
    // The counter-check: a value that does differ makes the log grow, so the equality above is not
    // simply a log that never changes size here.
    EXPECT_GT(fs::file_size(wal), walSize);
}

TEST_F(PrefStoreTest, AnEmptyFileIsTakenAsANewStore) {
    // SQLite itself takes a file of zero bytes as an empty database, so there is nothing to rescue
    // and no line to log.
    WritePrefsTestFile(path_, "");
    PrefStore store = Open();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_TRUE(AsideFiles().empty());
    store.SetInt("Unlock_Level", 1);
    EXPECT_EQ(store.GetInt("Unlock_Level", 0), 1);
}

// --- recovery ------------------------------------------------------------------------------

struct UnusablePrefsFile {
    const char* name;
    // Builds the unusable thing at the given path. It runs before the store under test is opened,
    // and its assertions end just the helper, so the test checks HasFailure afterwards.
    void (*make)(const fs::path& path);
};

void MakeRandomBytes(const fs::path& path) {
    WritePrefsTestFile(path, RandomPrefsBytes(8192, 7));
}

void MakeSqliteHeaderThenGarbage(const fs::path& path) {
    // The length 16 includes the zero byte that ends the SQLite signature. With 8176 random bytes
    // the file has 8192, and a check of the signature alone would take it for a database.
    WritePrefsTestFile(path, std::string("SQLite format 3\0", 16) + RandomPrefsBytes(8176, 11));
}

void MakeForeignDatabase(const fs::path& path) {
    // A sound SQLite database that lacks the table the store needs: readable, yet not a save.
    ExecPrefsTestSql(path,
                     "CREATE TABLE scores (player TEXT, points INTEGER);"
                     "INSERT INTO scores VALUES ('ann', 10);");
}

// Same table name and columns, but not made by the game.
void MakeForeignPrefsTable(const fs::path& path) {
    // Holds a PlayerGold_ of 5, so a store that adopted this table would be caught by the HasKey
    // check after opening.
    ExecPrefsTestSql(path,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                     "INSERT INTO prefs VALUES ('PlayerGold_', 5);");
}

// A real store whose table page was overwritten.
void MakeDamagedStore(const fs::path& path) {
    {
        Log log;
        log.SetEcho(false);
        PrefStore store = PrefStore::Open(path.string(), log);
        // Enough rows to spread over several pages, so that the page overwritten below is one the
        // store depends on.
        for (int i = 0; i < 200; ++i) {
            store.SetInt("PlayerItem_" + std::to_string(i), i);
        }
    }
    std::string bytes = ReadPrefsTestFile(path);
    // Asks for at least 12,288 bytes, three blocks of 4096, before bytes 4096 to 8191 are
    // replaced. The first block, with the SQLite header, stays as it was, so the damage shows when
    // the content is read and not from the signature.
    ASSERT_GE(bytes.size(), 3 * 4096u);
    const std::string garbage = RandomPrefsBytes(4096, 3);
    bytes.replace(4096, 4096, garbage);
    WritePrefsTestFile(path, bytes);
}

void MakeDirectory(const fs::path& path) {
    // The inner folder keeps the directory from being empty, so it cannot be got rid of with a
    // plain rmdir and has to be moved as a whole.
    fs::create_directories(path / "inside");
}

class PrefStoreRecoveryTest : public PrefStoreTest,
                              public ::testing::WithParamInterface<UnusablePrefsFile> {};

TEST_P(PrefStoreRecoveryTest, FileIsMovedAsideWithOneLineAndAFreshStoreIsUsed) {
    GetParam().make(path_);
    // A failed ASSERT inside a helper returns from the helper alone; without this check the test
    // would go on with a half-made file.
    ASSERT_FALSE(HasFailure());
    // A directory has no bytes to compare, so for that case the content check further down is left
    // out.
    const bool wasFile = fs::is_regular_file(path_);
    const std::string original = wasFile ? ReadPrefsTestFile(path_) : "";

    {
        PrefStore store = Open();
        // Exactly one line, naming both the old path and the new name, so that a player can find
        // the file again.
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_NE(log_.Lines()[0].find(path_.string()), std::string::npos) << log_.Lines()[0];
        EXPECT_NE(log_.Lines()[0].find("prefs.db.corrupt-1"), std::string::npos) << log_.Lines()[0];
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("PlayerGold_"));
        store.SetInt("PlayerGold_", 1000);
        store.SetString("Lock Text", "Lock");
    }

    EXPECT_EQ(AsideFiles().front(), "prefs.db.corrupt-1");
    if (wasFile) {
        EXPECT_TRUE(ReadPrefsTestFile(dir_ / "prefs.db.corrupt-1") == original)
            << "the file moved aside differs from the original";
    }

    // Cleared so that the next check sees the second opening alone: the replacement store must now
    // count as sound and not be moved aside in turn.
    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(reopened.GetInt("PlayerGold_", 0), 1000);
    EXPECT_EQ(reopened.GetString("Lock Text"), "Lock");
}

INSTANTIATE_TEST_SUITE_P(
    PrefFiles, PrefStoreRecoveryTest,
    ::testing::Values(UnusablePrefsFile{"RandomBytes", MakeRandomBytes},
                      UnusablePrefsFile{"SqliteHeaderThenGarbage", MakeSqliteHeaderThenGarbage},
                      UnusablePrefsFile{"ForeignDatabase", MakeForeignDatabase},
                      UnusablePrefsFile{"ForeignPrefsTable", MakeForeignPrefsTable},
                      UnusablePrefsFile{"DamagedStore", MakeDamagedStore},
                      UnusablePrefsFile{"Directory", MakeDirectory}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, EarlierAsideFilesAreKept) {
    // The first number is taken, so the new file must get 2; reusing 1 would destroy what an
    // earlier recovery had kept.
    WritePrefsTestFile(dir_ / "prefs.db.corrupt-1", "first");
    MakeRandomBytes(path_);
    const std::string second = ReadPrefsTestFile(path_);

    PrefStore store = Open();
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(AsideFiles(), (std::vector<std::string>{"prefs.db.corrupt-1", "prefs.db.corrupt-2"}));
    EXPECT_EQ(ReadPrefsTestFile(dir_ / "prefs.db.corrupt-1"), "first");
    EXPECT_EQ(ReadPrefsTestFile(dir_ / "prefs.db.corrupt-2"), second);
}

// Rows of the foreign file that were still only in its write-ahead log go aside with it.
TEST_F(PrefStoreTest, MovedFileKeepsWhatWasInItsJournal) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // SQLite normally copies the log into the database and deletes it when the last connection
        // closes. This setting turns that off, so the table and its rows stay behind in the "-wal"
        // file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; CREATE TABLE scores (player);"
                               "INSERT INTO scores VALUES ('ann'), ('bob');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Confirms the starting point: without a log of some size the test would say nothing about
    // journals.
    ASSERT_GT(fs::file_size(path_.string() + "-wal"), 0u);

    PrefStore store = Open();
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_TRUE(store.IsPersistent());

    sqlite3* aside = nullptr;
    // SQLite looks for a log under the database's own name plus "-wal". The rows are found here if
    // the log was renamed along with the file or already folded into it, and are lost if it was
    // left behind.
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.db.corrupt-1").c_str(), &aside), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(aside, "SELECT count(*) FROM scores", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Two rows were inserted, 'ann' and 'bob'; a count of 2 means that the whole journal came
    // along.
    EXPECT_EQ(sqlite3_column_int(count, 0), 2);
    sqlite3_finalize(count);
    sqlite3_close(aside);
}

TEST_F(PrefStoreTest, NoPlaceForAFileFallsBackToMemoryWithOneLine) {
    // A regular file stands where a folder is needed, so no folder or save can be created below
    // it, whatever the user's rights. The last check of the test makes sure that this file was not
    // replaced to make room.
    WritePrefsTestFile(dir_ / "not-a-folder", "x");
    path_ = dir_ / "not-a-folder" / "prefs.db";

    PrefStore store = Open();
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("memory"), std::string::npos) << log_.Lines()[0];
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("PlayerGold_", 900);
    store.SetString("On", "On");
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 900);
    EXPECT_EQ(store.GetString("On"), "On");
    EXPECT_EQ(ReadPrefsTestFile(dir_ / "not-a-folder"), "x");
}

// Another program holding the file's write lock past the wait makes the write fail; the store
// carries on in memory with what it had, tries the file again on every later write, and once the
// lock is gone the file holds everything written in between.
class PrefsTestLock {
  public:
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. EXPECT is used
    // because a failed ASSERT returns a value-less void, which a constructor does not allow.
    explicit PrefsTestLock(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Two copies would roll back and close the same connection, so copying is ruled out.
    PrefsTestLock(const PrefsTestLock&) = delete;
    PrefsTestLock& operator=(const PrefsTestLock&) = delete;
    ~PrefsTestLock() { Release(); }
    // Can be called by the test and again by the destructor: the handle is set to null after
    // closing, which makes the second call do nothing. Closing also frees the lock for the store's
    // next attempt.
    void Release() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(PrefStoreTest, ALockedFileTakesTheWritesAgainOnceItIsFree) {
    PrefStore store = Open();
    store.SetInt("PlayerGold_", 1000);
    store.SetString("Lock Text", "Lock");

    // Taken after the store is open and has written, so the store starts out on the file and loses
    // it in the middle of a run.
    PrefsTestLock lock(path_);
    store.SetInt("PlayerGold_", 1100);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("memory"), std::string::npos) << log_.Lines()[0];
    // From here on the store answers from memory, and both the new gold and the older text must be
    // there.
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 1100);
    EXPECT_EQ(store.GetString("Lock Text"), "Lock");

    store.SetInt("MUSIC_", 0);  // still locked: tried, no new line
    EXPECT_EQ(store.GetInt("MUSIC_", 1), 0);
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_FALSE(store.IsPersistent());

    lock.Release();
    // This write finds the lock gone. It has to carry the 1100 and the MUSIC_ value written
    // meanwhile into the file as well as its own key.
    store.SetInt("SOUND_", 1);
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_NE(log_.Lines()[1].find("saved to " + path_.string() + " again"), std::string::npos)
        << log_.Lines()[1];
    EXPECT_TRUE(store.IsPersistent());
    // A change made after the return to the file, to show that later writes go straight there
    // again.
    store.DeleteKey("Lock Text");
    // Closed (on the file again, it has nothing left to write) so that another store may open
    // the save: one store at a time.
    store = PrefStore::InMemory();

    // A log of its own, because log_ already holds the two lines from above and this opening must
    // add none.
    Log other;
    other.SetEcho(false);
    PrefStore reader = PrefStore::Open(path_.string(), other);
    EXPECT_TRUE(other.Lines().empty());
    EXPECT_EQ(reader.GetInt("PlayerGold_", 0), 1100);
    EXPECT_EQ(reader.GetInt("MUSIC_", 1), 0);
    EXPECT_EQ(reader.GetInt("SOUND_", 0), 1);
    EXPECT_FALSE(reader.HasKey("Lock Text"));
}

// A lock that is gone by the time the game closes: the store's last try leaves the progress in
// the file even with no write after the lock went.
TEST_F(PrefStoreTest, ALockGoneBeforeClosingLeavesTheProgressInTheFile) {
    {
        PrefStore store = Open();
        store.SetInt("PlayerGold_", 1000);
        // Declared after the store and therefore destroyed before it: the lock is released first,
        // and the store then closes on a free file. Swapping the two declarations would turn this
        // into the case of a lock held past closing.
        PrefsTestLock lock(path_);
        store.SetInt("PlayerGold_", 1100);
        EXPECT_FALSE(store.IsPersistent());
    }
    // One line for the fall back to memory and one for the save at closing; the second is written
    // by the store's destructor.
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_NE(log_.Lines()[1].find("again"), std::string::npos) << log_.Lines()[1];
    log_.Clear();
    EXPECT_EQ(Open().GetInt("PlayerGold_", 0), 1100);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefStoreTest, ALockHeldPastClosingIsSaidAndTheFileKeepsWhatItHad) {
    {
        PrefStore store = Open();
        store.SetInt("PlayerGold_", 1000);
        PrefsTestLock lock(path_);
        store.SetInt("PlayerGold_", 1100);
        // Leaving the scope would release the lock before the store, since locals go in reverse
        // order. Assigning over the store closes it here, with the lock still in place.
        store = PrefStore::InMemory();  // closes the store while the lock is still held
        ASSERT_EQ(log_.Lines().size(), 2u);
        EXPECT_NE(log_.Lines()[1].find("lost"), std::string::npos) << log_.Lines()[1];
    }
    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(reopened.IsPersistent());
    // The file has the 1000 from before the lock; the 1100 lived in memory and went with the
    // store.
    EXPECT_EQ(reopened.GetInt("PlayerGold_", 0), 1000);
    EXPECT_TRUE(log_.Lines().empty());
}

// --- a write-ahead log that is not the file's own ---------------------------------------------

// Leaves path + "-wal" holding committed frames of a database other than the store.
void MakeForeignPrefsJournal(const fs::path& folder, const fs::path& path) {
    const fs::path other = folder / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    // Keeps the log when the connection closes, which would otherwise fold it into other.db and
    // delete it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; CREATE TABLE scores (player, points);"
                           "INSERT INTO scores VALUES ('ann', 10), ('bob', 20);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(other.string() + "-wal"), 0u);
    // A write-ahead log does not say which database it belongs to. Under this name SQLite would
    // take its committed frames for newer pages of the save and lay them over the real ones.
    fs::copy_file(other.string() + "-wal", path.string() + "-wal",
                  fs::copy_options::overwrite_existing);
}

TEST_F(PrefStoreTest, AForeignLogBesideAGoodSaveIsMovedAsideAndTheSaveKept) {
    {
        PrefStore store = Open();
        store.SetInt("PlayerGold_", 1234);
        store.SetInt("Unlock_Level", 7);
        store.SetString("Lock Text", "Lock");
    }
    // A clean close folds the log into the save and removes it, so the file copied in next is the
    // foreign one alone and the save is complete without it.
    ASSERT_FALSE(fs::exists(path_.string() + "-wal"));
    MakeForeignPrefsJournal(dir_, path_);
    ASSERT_FALSE(HasFailure());
    const std::string journal = ReadPrefsTestFile(path_.string() + "-wal");

    {
        PrefStore store = Open();
        ASSERT_EQ(log_.Lines().size(), 1u);
        // A log moved aside on its own is named after the log, "prefs.db-wal.corrupt-1", while the
        // save keeps its place and its values.
        EXPECT_NE(log_.Lines()[0].find("prefs.db-wal.corrupt-1"), std::string::npos)
            << log_.Lines()[0];
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("PlayerGold_", 0), 1234);
        EXPECT_EQ(store.GetInt("Unlock_Level", 0), 7);
        EXPECT_EQ(store.GetString("Lock Text"), "Lock");
        // Writes must work after the foreign log has gone, so a new log has to take its place; the
        // reopening below reads 1300 back.
        store.SetInt("PlayerGold_", 1300);
    }
    EXPECT_TRUE(AsideFiles().empty()) << "the save itself stays where it is";
    EXPECT_TRUE(ReadPrefsTestFile(dir_ / "prefs.db-wal.corrupt-1") == journal)
        << "the log moved aside differs from the original";

    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    EXPECT_EQ(reopened.GetInt("PlayerGold_", 0), 1300);
}

// When the file is bad on its own as well, both go aside together, each with its own bytes.
TEST_F(PrefStoreTest, AForeignLogBesideABadFileGoesAsideWithItUnplayed) {
    MakeDamagedStore(path_);
    MakeForeignPrefsJournal(dir_, path_);
    ASSERT_FALSE(HasFailure());
    // Both contents are taken before the store opens, since opening is the step that might play
    // the log into the file.
    const std::string original = ReadPrefsTestFile(path_);
    const std::string journal = ReadPrefsTestFile(path_.string() + "-wal");

    PrefStore store = Open();
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("prefs.db.corrupt-1"), std::string::npos) << log_.Lines()[0];
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(ReadPrefsTestFile(dir_ / "prefs.db.corrupt-1") == original)
        << "the log was played into the file before it went aside";
    // Here the log follows the moved file's name, "prefs.db.corrupt-1-wal", so the pair stays
    // together as SQLite would look for it.
    EXPECT_TRUE(ReadPrefsTestFile(dir_ / "prefs.db.corrupt-1-wal") == journal);
}

// Save files the fuzzer found (fuzz/prefs_open_fuzz.cpp, in its layout: two bytes give the
// file's length, the file follows, the rest is the write-ahead log beside it). The same promises
// hold for each: writes read back, a persistent store keeps them across a reopen, and what is
// moved aside keeps its bytes.
TEST_F(PrefStoreTest, SaveFilesFoundByFuzzingKeepTheStoresPromises) {
    const fs::path found = fs::path(HEDGEROW_TEST_DATA) / "fuzz" / "prefs_open";
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(found)) {
        inputs.push_back(entry.path());
    }
    // An empty folder would let the loop below pass without testing anything.
    ASSERT_FALSE(inputs.empty());
    // Directory order varies between systems; sorted, the inputs run in the same order everywhere.
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        // Starts over for each input, so that an aside file or log from the previous one is not
        // taken for a result of this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string bytes = ReadPrefsTestFile(input);
        ASSERT_GE(bytes.size(), 2u);
        // The first byte is the low half of the length: bytes 0x10 and 0x02 give 16 + 512 = 528.
        // The length is capped at what follows the two bytes, so an input of 300 bytes gives a
        // file of 298 and no log. The casts keep bytes from 0x80 up from turning negative.
        const std::size_t fileSize = std::min<std::size_t>(
            bytes.size() - 2,
            static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8));
        const std::string file = bytes.substr(2, fileSize);
        const std::string journal = bytes.substr(2 + fileSize);
        WritePrefsTestFile(path_, file);
        if (!journal.empty()) {
            WritePrefsTestFile(path_.string() + "-wal", journal);
        }
        bool persistent = false;
        {
            PrefStore store = Open();
            store.SetInt("fuzz_gold", 1234);
            EXPECT_EQ(store.GetInt("fuzz_gold", 0), 1234);
            // Noted while the store is open, since the promise about reopening applies to stores
            // that were on the file.
            persistent = store.IsPersistent();
        }
        // Whether something is moved aside depends on the input; if it is, its bytes must be those
        // that were written above.
        if (fs::exists(dir_ / "prefs.db.corrupt-1")) {
            EXPECT_TRUE(ReadPrefsTestFile(dir_ / "prefs.db.corrupt-1") == file)
                << "the file moved aside was changed";
        }
        if (fs::exists(dir_ / "prefs.db-wal.corrupt-1")) {
            EXPECT_TRUE(ReadPrefsTestFile(dir_ / "prefs.db-wal.corrupt-1") == journal)
                << "the log moved aside was changed";
        }
        // A store that had to run from memory promises nothing about the next opening, so only its
        // read back above is checked.
        if (persistent) {
            PrefStore reopened = Open();
            EXPECT_TRUE(reopened.IsPersistent());
            EXPECT_EQ(reopened.GetInt("fuzz_gold", 0), 1234);
        }
        log_.Clear();
    }
}

// --- a file the game may not use -------------------------------------------------------------

struct DeniedPrefsCase {
    const char* name;
    // Permissions put on the save after it was written; those of its folder follow in the next
    // field. A folder without write permission keeps SQLite from creating the companion files even
    // if the save itself is writable.
    fs::perms file;
    fs::perms folder;
    std::int32_t gold;  // what the game reads: the stored 1234 when the file can still be read
    // A companion file ("-wal", "-shm") left beside the save with these permissions; none if null.
    const char* companion = nullptr;
    fs::perms companionPerms = fs::perms::none;
};

// What the store showed to the user who opened it. The defaults are those of a store that missed
// its purpose, persistent and without a line, so a report that was never filled in cannot pass the
// test.
struct DeniedPrefsReport {
    bool persistent = true;
    std::int32_t gold = 0;
    std::int32_t goldAfterWrite = 0;
    std::string lines;
    std::size_t lineCount = 0;
};

// Opens the store as a user the file's permissions hold back. Root passes every permission check,
// so as root the store is opened by a child that has become the unprivileged user "nobody";
// returns nothing when that is not possible here.
std::optional<DeniedPrefsReport> OpenPrefsAsUnprivileged(const fs::path& path) {
    auto openAndReport = [&path](DeniedPrefsReport& report) {
        Log log;
        log.SetEcho(false);
        PrefStore store = PrefStore::Open(path.string(), log);
        report.persistent = store.IsPersistent();
        // Read before the write below, so it shows what came from the file: 1234, or the default
        // -1 if nothing could be read.
        report.gold = store.GetInt("PlayerGold_", -1);
        store.SetInt("PlayerGold_", 999);
        report.goldAfterWrite = store.GetInt("PlayerGold_", -1);
        // Counted after the write and while the store is still open: a second complaint caused by
        // the write would show, and lines logged during closing are not included.
        report.lineCount = log.Lines().size();
        for (const std::string& line : log.Lines()) {
            report.lines += line + "\n";
        }
    };
    DeniedPrefsReport report;
    // For an ordinary user the permissions already apply, so no child is needed.
    if (::geteuid() != 0) {
        openAndReport(report);
        return report;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        constexpr uid_t kNobody = 65534;
        // The group has to be changed first: once the user id is no longer root, the process may
        // not change its group any more.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(3);
        }
        openAndReport(report);
        // One line of four numbers, then the log lines as they are, for example "0 1234 999 1"
        // followed by one message. The bool becomes 0 or 1.
        const std::string text = std::to_string(report.persistent) + " " +
                                 std::to_string(report.gold) + " " +
                                 std::to_string(report.goldAfterWrite) + " " +
                                 std::to_string(report.lineCount) + "\n" + report.lines;
        // A short write counts as a failure, so that the parent does not parse half a report. The
        // child leaves with _exit in either case, which keeps it from running the rest of the test
        // program and its exit handlers.
        const bool sent =
            ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its own writing end by now; otherwise read would wait for ever, as the
    // pipe would not reach its end when the child exits. Reading comes before waitpid, so a child
    // with much to say is not stuck on a full pipe.
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 3 means that the user could not be changed and 1 that the report was not sent
    // whole; both give no report, and the caller skips the test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    std::istringstream in(text);
    int persistent = 1;
    in >> persistent >> report.gold >> report.goldAfterWrite >> report.lineCount;
    report.persistent = persistent != 0;
    // Everything after the first newline is the log text, whose own line breaks are left alone.
    report.lines = text.substr(text.find('\n') + 1);
    return report;
}

class PrefStoreDeniedTest : public PrefStoreTest,
                            public ::testing::WithParamInterface<DeniedPrefsCase> {};

TEST_P(PrefStoreDeniedTest, TheFileIsLeftAsItIsAndTheGamePlaysFromMemory) {
    {
        PrefStore store = Open();
        store.SetInt("PlayerGold_", 1234);
    }
    const std::string original = ReadPrefsTestFile(path_);
    // Built after the store has closed, when no companion of its own is left; an empty one with
    // the case's permissions takes that name.
    const std::string companion =
        GetParam().companion != nullptr ? path_.string() + GetParam().companion : "";
    if (!companion.empty()) {
        WritePrefsTestFile(companion, "");
        fs::permissions(companion, GetParam().companionPerms);
    }
    // The folder comes last, because the companion has to be created while the folder still
    // accepts new files.
    fs::permissions(path_, GetParam().file);
    fs::permissions(dir_, GetParam().folder);

    const std::optional<DeniedPrefsReport> report = OpenPrefsAsUnprivileged(path_);
    // Restored before anything can end the test early: the checks below read the file, and
    // TearDown has to delete inside the folder.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    if (!report) {
        GTEST_SKIP() << "no unprivileged user to open the store as";
    }

    EXPECT_FALSE(report->persistent);
    ASSERT_EQ(report->lineCount, 1u) << report->lines;
    EXPECT_NE(report->lines.find(path_.string()), std::string::npos) << report->lines;
    EXPECT_NE(report->lines.find("may not"), std::string::npos) << report->lines;
    EXPECT_NE(report->lines.find("memory"), std::string::npos) << report->lines;
    EXPECT_EQ(report->gold, GetParam().gold);
    EXPECT_EQ(report->goldAfterWrite, 999) << "the run goes on in memory";

    // A permission problem says nothing about the content, so the save must be neither moved aside
    // nor altered.
    EXPECT_TRUE(AsideFiles().empty()) << "the file was moved aside";
    EXPECT_TRUE(ReadPrefsTestFile(path_) == original) << "the file was changed";
    EXPECT_EQ(Open().GetInt("PlayerGold_", 0), 1234) << "the progress is still in the file";
}

// Readable by everyone and writable by nobody, so it applies to the owner and to the unprivileged
// child alike.
constexpr fs::perms kPrefsReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kPrefsOpenFolder = fs::perms::all;
// Execute permission on a folder allows entering it, so the save can be reached and read, but
// without write permission no file can be created or renamed there.
constexpr fs::perms kPrefsClosedFolder =
    kPrefsReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(
    Permissions, PrefStoreDeniedTest,
    ::testing::Values(DeniedPrefsCase{"Unreadable", fs::perms::none, kPrefsOpenFolder, -1},
                      DeniedPrefsCase{"ReadOnly", kPrefsReadOnly, kPrefsOpenFolder, 1234},
                      DeniedPrefsCase{"ReadOnlyFolder", fs::perms::all, kPrefsClosedFolder, 1234},
                      // Left by a run of the game as another user: the save itself is fine.
                      DeniedPrefsCase{"UnwritableIndex", fs::perms::all, kPrefsOpenFolder, 1234,
                                      "-shm", kPrefsReadOnly},
                      DeniedPrefsCase{"UnreadableLog", fs::perms::all, kPrefsOpenFolder, 1234,
                                      "-wal", fs::perms::none}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a companion file that cannot be opened -----------------------------------------------------

// A directory where the save's write-ahead log or its index should be: SQLite cannot open it,
// which says nothing against the save itself.
class PrefStoreCompanionTest : public PrefStoreTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefStoreCompanionTest, TheSaveIsKeptAndPlayedFromMemory) {
    {
        PrefStore store = Open();
        store.SetInt("PlayerGold_", 1234);
        store.SetString("Lock Text", "Lock");
    }
    const std::string original = ReadPrefsTestFile(path_);
    const fs::path companion = path_.string() + GetParam();
    // The inner folder makes the directory non-empty, so it cannot simply be removed to make way
    // for SQLite's own file.
    fs::create_directories(companion / "inside");

    {
        PrefStore store = Open();
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_NE(log_.Lines()[0].find(path_.string()), std::string::npos) << log_.Lines()[0];
        EXPECT_NE(log_.Lines()[0].find("memory"), std::string::npos) << log_.Lines()[0];
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("PlayerGold_", 0), 1234);
        EXPECT_EQ(store.GetString("Lock Text"), "Lock");
        store.SetInt("PlayerGold_", 999);
        EXPECT_EQ(store.GetInt("PlayerGold_", 0), 999);
        // The write of 999 must not bring a second line: the problem was reported at opening and
        // is still the same one.
        EXPECT_EQ(log_.Lines().size(), 1u);
    }
    EXPECT_TRUE(AsideFiles().empty()) << "the save was moved aside";
    EXPECT_TRUE(ReadPrefsTestFile(path_) == original) << "the save was changed";

    // The store has closed by now and its 999 was never in the file. With the obstacle gone the
    // same save opens normally and gives the 1234 written at the start.
    fs::remove_all(companion);
    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("PlayerGold_", 0), 1234);
}

INSTANTIATE_TEST_SUITE_P(Companions, PrefStoreCompanionTest, ::testing::Values("-wal", "-shm"),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, so the suffixes are turned
                             // into words. The parameter is made a string first, as comparing the
                             // pointers would not compare the text.
                             return std::string(info.param) == "-wal" ? "LogIsAFolder"
                                                                      : "IndexIsAFolder";
                         });

// --- a sound file that cannot be opened for now ------------------------------------------------

// Keeps the store from opening a sound save for a while.
class PrefsObstacle {
  public:
    // The tests hold obstacles through this base class, so a virtual destructor is what lets a
    // derived class undo its obstacle when a test ends early.
    virtual ~PrefsObstacle() = default;
    // The folder the save is made in; empty when this obstacle cannot be set up here.
    virtual fs::path Place(const fs::path& dir) { return dir; }
    // Called once the save exists and is closed, before the store under test opens. Its assertions
    // end just this function, so the tests check HasFailure after the call.
    virtual void Raise(const fs::path& path) = 0;
    // Removes the obstacle so that the save can be opened again. A test may call it and the
    // destructor may come after, so a second call must do no harm.
    virtual void Clear() = 0;
};

// Another program holds the file in SQLite's exclusive locking mode, so that nobody else can
// even read it.
class PrefsExclusiveLock : public PrefsObstacle {
  public:
    ~PrefsExclusiveLock() override { Clear(); }
    void Raise(const fs::path& path) override {
        // In exclusive locking mode SQLite keeps its locks after COMMIT until the connection
        // closes. The update sets a value to itself: it forces a real write, and with it the write
        // lock, without changing what the save holds.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db_,
                               "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                               "UPDATE prefs SET value = value WHERE key = 'PlayerGold_'; COMMIT;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    void Clear() override {
        // Closing the connection is what gives up the lock. sqlite3_close accepts null and does
        // nothing, so the later call from the destructor is harmless.
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
};

// A full disk: the save lives on a small filesystem of its own (a tmpfs, which needs root), filled
// up to its last byte.
class PrefsFullDisk : public PrefsObstacle {
  public:
    ~PrefsFullDisk() override {
        // Empty if the mount was refused or never tried. The detaching form of umount2 works even
        // while something on the filesystem is still open; without it the test folder could not be
        // removed.
        if (!mount_.empty()) {
            ::umount2(mount_.c_str(), MNT_DETACH);
        }
    }
    fs::path Place(const fs::path& dir) override {
        const fs::path mount = dir / "small-disk";
        fs::create_directories(mount);
        // Mounting needs privileges; an empty path tells the caller that the case cannot run here,
        // and the tests are then skipped.
        if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m") != 0) {
            return {};
        }
        mount_ = mount;
        return mount;
    }
    void Raise(const fs::path& path) override {
        filler_ = path.parent_path() / "filler";
        std::ofstream out(filler_, std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed, because the stream would otherwise hold it in its buffer and
        // notice the full disk late. A failed flush marks the stream bad, the next write then
        // fails and the loop ends.
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            out.flush();
        }
    }
    // Deleting the filler gives the space back, while the save stays on the mounted filesystem
    // until the destructor detaches it.
    void Clear() override { fs::remove(filler_); }

  private:
    fs::path mount_;
    fs::path filler_;
};

// No file may grow (the process's file-size limit at 0): to SQLite this looks like a full disk,
// and it needs no privileges.
class PrefsFilesMayNotGrow : public PrefsObstacle {
  public:
    ~PrefsFilesMayNotGrow() override { Clear(); }
    void Raise(const fs::path&) override {
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
        // By default the kernel ends a process that exceeds its file-size limit with this signal.
        // Ignored, the write fails with an error instead, so it has to be set before the limit is
        // lowered.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        // Lowers the soft limit alone. The hard limit stays, which lets Clear raise the soft one
        // again without privileges. The limit covers the whole process, so the test itself cannot
        // make files grow either until then.
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        raised_ = true;
    }
    void Clear() override {
        // Guards against restoring values that were never saved, and makes the second call from
        // the destructor do nothing. The limit goes back before the signal handler, the reverse of
        // the order in Raise.
        if (raised_) {
            ::setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, previousSignal_);
            raised_ = false;
        }
    }

  private:
    rlimit old_{};
    void (*previousSignal_)(int) = SIG_DFL;
    bool raised_ = false;
};

// The process has no file handle left: SQLite cannot open the save, which says nothing against
// it.
class PrefsNoHandleLeft : public PrefsObstacle {
  public:
    ~PrefsNoHandleLeft() override { Clear(); }
    void Raise(const fs::path&) override {
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old_), 0);
        // dup returns the lowest free descriptor, so all the numbers below it are in use. It is
        // closed again at once, as only its number is wanted.
        const int lowestFree = ::dup(0);
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        rlimit none = old_;
        // The limit is one above the highest number allowed: with a lowest free descriptor of 5,
        // the numbers 0 to 4 stay in use and a new one is refused. Files already open go on
        // working.
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        raised_ = true;
    }
    void Clear() override {
        if (raised_) {
            ::setrlimit(RLIMIT_NOFILE, &old_);
            raised_ = false;
        }
    }

  private:
    rlimit old_{};
    bool raised_ = false;
};

struct BlockedPrefsCase {
    const char* name;
    // A function rather than an object, so that each test gets an obstacle of its own with nothing
    // raised yet.
    std::unique_ptr<PrefsObstacle> (*make)();
    // The save's last writes are still only in its write-ahead log (the game was killed), so
    // nothing of it can be read past the lock.
    bool onlyInTheLog;
    bool readable = true;  // whether anything of the save can be read while blocked
};

template <typename Obstacle>
std::unique_ptr<PrefsObstacle> MakePrefsObstacle() {
    // Returns the base type, so that one function pointer type in the case table fits all the
    // obstacles.
    return std::make_unique<Obstacle>();
}

// Writes the save the blocked tests start from; with `killed`, by a child killed before its store
// closed, which leaves everything in the write-ahead log.
void MakeBlockedTestSave(const fs::path& path, bool killed) {
    // Shared by both branches so that the saves hold the same three values and differ only in how
    // the store ends.
    auto write = [&path] {
        Log log;
        log.SetEcho(false);
        PrefStore store = PrefStore::Open(path.string(), log);
        store.SetInt("PlayerGold_", 1234);
        store.SetInt("Unlock_Level", 7);
        store.SetString("Lock Text", "Lock");
        return store;
    };
    if (!killed) {
        // The returned store is not kept, so it closes at the end of this statement and its log is
        // folded into the save.
        write();
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Held in a local whose destructor does not run, because _exit leaves at once. The store
        // thus does not close, and its writes stay in the log as after a kill.
        PrefStore store = write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Makes sure that the log really was left behind; a clean close would have removed it and the
    // case would test nothing new.
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);
}

class PrefStoreBlockedTest : public PrefStoreTest,
                             public ::testing::WithParamInterface<BlockedPrefsCase> {
  protected:
    // Sets up the obstacle and the save; false when the obstacle cannot be had here.
    bool Prepare() {
        obstacle_ = GetParam().make();
        // The place is asked for before the save is made, because the full-disk case needs the
        // save on its own small filesystem and not in the test folder.
        const fs::path place = obstacle_->Place(dir_);
        if (place.empty()) {
            return false;
        }
        path_ = place / "prefs.db";
        MakeBlockedTestSave(path_, GetParam().onlyInTheLog);
        return true;
    }
    // The gold read while blocked: the save's, when any of it could be read.
    std::int32_t GoldWhileBlocked() const {
        // The -1 is the default the tests read with. It is expected for the killed run's log and
        // for the case without handles; the other cases give the saved 1234.
        return GetParam().onlyInTheLog || !GetParam().readable ? -1 : 1234;
    }
    // The obstacle goes before the folder it may have mounted something on.
    void TearDown() override {
        obstacle_.reset();
        PrefStoreTest::TearDown();
    }

    std::unique_ptr<PrefsObstacle> obstacle_;
};

// The game plays from what can be read and never writes a blank (or stale) store over the save:
// once the file opens, this run's changes are written into it, and only those.
TEST_P(PrefStoreBlockedTest, TheRunsChangesGoIntoTheSaveOnceItOpens) {
    if (!Prepare()) {
        GTEST_SKIP() << "no small filesystem can be mounted here";
    }
    ASSERT_FALSE(HasFailure());
    obstacle_->Raise(path_);
    ASSERT_FALSE(HasFailure());

    // Opened with the obstacle already in place, so the store has not had the file in this run and
    // has to keep track of its changes for later.
    PrefStore store = Open();
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find(path_.string()), std::string::npos) << log_.Lines()[0];
    EXPECT_NE(log_.Lines()[0].find("memory"), std::string::npos) << log_.Lines()[0];
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("PlayerGold_", -1), GoldWhileBlocked());
    store.SetInt("PlayerGold_", 1300);
    store.SetInt("MUSIC_", 0);
    // Set and then deleted: what has to reach the save is the deletion, although the save still
    // holds the old "Lock".
    store.SetString("Lock Text", "Khoá");
    store.DeleteKey("Lock Text");
    EXPECT_EQ(store.GetInt("PlayerGold_", -1), 1300);
    EXPECT_FALSE(store.IsPersistent()) << "still blocked";
    EXPECT_EQ(log_.Lines().size(), 1u) << log_.Lines().back();

    obstacle_->Clear();
    // Another program changes the save in between: the game's writes do not undo that.
    ExecPrefsTestSql(path_, "UPDATE prefs SET value = 9 WHERE key = 'Unlock_Level'");
    // Checked because the statement fails if the obstacle is still there, and the expectations
    // below depend on the 9 being in the file.
    ASSERT_FALSE(HasFailure());
    // The first write after the obstacle has gone. It opens the save, brings in the earlier
    // changes and logs the second line.
    store.SetInt("SOUND_", 1);
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_NE(log_.Lines()[1].find("saved to " + path_.string() + " again"), std::string::npos)
        << log_.Lines()[1];
    EXPECT_TRUE(store.IsPersistent());
    // This run did not touch Unlock_Level, so the outside change to 9 must win. Writing the whole
    // memory copy back would restore the 7 read at opening, or drop the key where nothing could be
    // read.
    EXPECT_EQ(store.GetInt("Unlock_Level", -1), 9);
    store = PrefStore::InMemory();

    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    EXPECT_EQ(reopened.GetInt("PlayerGold_", -1), 1300);
    EXPECT_EQ(reopened.GetInt("Unlock_Level", -1), 9);
    EXPECT_EQ(reopened.GetInt("MUSIC_", -1), 0);
    EXPECT_EQ(reopened.GetInt("SOUND_", -1), 1);
    EXPECT_FALSE(reopened.HasKey("Lock Text"));
    // A save that could not be opened for a while is not a bad save, so nothing may have been
    // moved aside.
    EXPECT_TRUE(AsideFiles().empty());
}

// A purchase (one transaction) made while the save cannot be opened reaches it once it opens,
// whole, and so does one whose commit is the write that finds the file free.
TEST_P(PrefStoreBlockedTest, TransactionsWhileBlockedGoIntoTheSaveWhole) {
    if (!Prepare()) {
        GTEST_SKIP() << "no small filesystem can be mounted here";
    }
    ASSERT_FALSE(HasFailure());
    obstacle_->Raise(path_);
    ASSERT_FALSE(HasFailure());

    PrefStore store = Open();
    EXPECT_FALSE(store.IsPersistent());
    {
        // Three keys that belong together: the gold spent, the shop entry and the item received.
        // The scope ends the transaction object before the checks go on.
        PrefStore::Transaction purchase = store.Begin();
        store.SetInt("PlayerGold_", 700);
        store.SetInt("ShopItem_2", 1);
        store.SetInt("PlayerItem_2", 4);
        purchase.Commit();
    }
    EXPECT_FALSE(store.IsPersistent()) << "still blocked";

    obstacle_->Clear();
    {
        // Begun with the file free but the store still in memory. The commit has to bring in the
        // purchase first and then this change.
        PrefStore::Transaction victory = store.Begin();
        store.SetInt("Unlock_Level", 6);
        store.SetInt("PlayerGold_", 740);
        victory.Commit();
    }
    EXPECT_TRUE(store.IsPersistent()) << "the victory's commit finds the file free";
    store = PrefStore::InMemory();

    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    EXPECT_EQ(reopened.GetInt("ShopItem_2", -1), 1);
    EXPECT_EQ(reopened.GetInt("PlayerItem_2", -1), 4);
    EXPECT_EQ(reopened.GetInt("Unlock_Level", -1), 6);
    // The later 740 replaces the purchase's 700, so the order of the two transactions is kept.
    // That the purchase arrived at all is shown by the two item keys above.
    EXPECT_EQ(reopened.GetInt("PlayerGold_", -1), 740);
}

// Still blocked when the game closes: the save keeps everything it had.
TEST_P(PrefStoreBlockedTest, ASaveStillBlockedAtTheEndKeepsWhatItHad) {
    if (!Prepare()) {
        GTEST_SKIP() << "no small filesystem can be mounted here";
    }
    ASSERT_FALSE(HasFailure());
    obstacle_->Raise(path_);
    ASSERT_FALSE(HasFailure());
    {
        // The store closes at the end of this scope with the obstacle still up, so its last try
        // fails and the second line says that the changes are lost.
        PrefStore store = Open();
        store.SetInt("MUSIC_", 0);
        EXPECT_FALSE(store.IsPersistent());
    }
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_NE(log_.Lines()[1].find("lost"), std::string::npos) << log_.Lines()[1];
    obstacle_->Clear();

    log_.Clear();
    PrefStore reopened = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    EXPECT_EQ(reopened.GetInt("PlayerGold_", -1), 1234);
    EXPECT_EQ(reopened.GetInt("Unlock_Level", -1), 7);
    EXPECT_EQ(reopened.GetString("Lock Text"), "Lock");
    // The run's one change must be missing entirely, while the three values of the original save
    // are intact.
    EXPECT_FALSE(reopened.HasKey("MUSIC_"));
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, PrefStoreBlockedTest,
    ::testing::Values(
        BlockedPrefsCase{"ExclusiveLock", MakePrefsObstacle<PrefsExclusiveLock>, false},
        BlockedPrefsCase{"ExclusiveLockOnAKilledRunsLog", MakePrefsObstacle<PrefsExclusiveLock>,
                         true},
        BlockedPrefsCase{"FullDisk", MakePrefsObstacle<PrefsFullDisk>, false},
        BlockedPrefsCase{"FilesMayNotGrow", MakePrefsObstacle<PrefsFilesMayNotGrow>, false},
        BlockedPrefsCase{"NoHandleLeft", MakePrefsObstacle<PrefsNoHandleLeft>, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- two stores on one save ----------------------------------------------------------------------

// A second copy of the game on the same save is refused: it plays from what it reads and writes
// nothing, so that the first keeps the save to itself. Once the first has closed, the save is
// free again.
TEST_F(PrefStoreTest, ASecondStoreOnOneSaveIsRefusedAndSavesNothing) {
    PrefStore first = Open();
    first.SetInt("PlayerGold_", 1234);

    // Separate from log_, which belongs to the first and third stores and has to stay empty
    // throughout.
    Log secondLog;
    secondLog.SetEcho(false);
    {
        PrefStore second = PrefStore::Open(path_.string(), secondLog);
        ASSERT_EQ(secondLog.Lines().size(), 1u);
        EXPECT_NE(secondLog.Lines()[0].find(path_.string()), std::string::npos)
            << secondLog.Lines()[0];
        EXPECT_NE(secondLog.Lines()[0].find("in use by another copy of the game"),
                  std::string::npos)
            << secondLog.Lines()[0];
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_EQ(second.GetInt("PlayerGold_", -1), 1234);
        // These go to the second store's memory. The checks on the first store afterwards show
        // that neither the 5 nor MUSIC_ reached the save.
        second.SetInt("PlayerGold_", 5);
        second.SetInt("MUSIC_", 0);
        EXPECT_EQ(second.GetInt("PlayerGold_", -1), 5);
        EXPECT_EQ(secondLog.Lines().size(), 1u);
    }
    EXPECT_TRUE(first.IsPersistent());
    EXPECT_EQ(first.GetInt("PlayerGold_", -1), 1234);
    EXPECT_FALSE(first.HasKey("MUSIC_"));
    first.SetInt("PlayerGold_", 1300);
    // Closing the first store frees the save. The third one opens without a line and sees the
    // 1300, written after the second store had come and gone.
    first = PrefStore::InMemory();

    PrefStore third = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
    EXPECT_TRUE(third.IsPersistent());
    EXPECT_EQ(third.GetInt("PlayerGold_", -1), 1300);
}

// --- what a save holds besides the game's table ------------------------------------------------

// Triggers that another program put into a save never run on the game's writes: not on the
// file, nor on the copy in memory that a lock sends the writes to.
TEST_F(PrefStoreTest, TriggersInASaveDoNotRunOnTheGamesWrites) {
    // Each trigger would spoil one kind of write made below: "wipe" empties the table after a new
    // key, "cheat" sets the gold to 999999 after an update, and "keep" quietly cancels a deletion.
    const char* const triggers[] = {
        "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
        "CREATE TRIGGER cheat AFTER UPDATE ON prefs BEGIN "
        "UPDATE prefs SET value = 999999 WHERE key = 'PlayerGold_'; END",
        "CREATE TRIGGER keep BEFORE DELETE ON prefs BEGIN SELECT RAISE(IGNORE); END",
    };
    for (const char* trigger : triggers) {
        for (const bool locked : {false, true}) {
            SCOPED_TRACE(std::string(trigger) + (locked ? ", locked" : ""));
            // A trigger is part of the save, so the next one needs a new save or both would be at
            // work.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            {
                PrefStore store = Open();
                store.SetInt("PlayerGold_", 1234);
                store.SetString("Lock Text", "Lock");
            }
            ExecPrefsTestSql(path_, trigger);
            ASSERT_FALSE(HasFailure());
            {
                PrefStore store = Open();
                // Declared after the store, so it is released first when the scope ends. In the
                // locked runs the store's last try then finds the file free, and the checks after
                // reopening hold for both variants.
                std::optional<PrefsTestLock> lock;
                if (locked) {
                    // Taken once the store is open, so that the writes below are the ones diverted
                    // to the copy in memory.
                    lock.emplace(path_);
                }
                // A new key, a held key and a deletion, one for each kind of trigger in the list.
                store.SetInt("MUSIC_", 0);
                store.SetInt("PlayerGold_", 1300);
                store.DeleteKey("Lock Text");
                EXPECT_EQ(store.IsPersistent(), !locked);
                EXPECT_EQ(store.GetInt("MUSIC_", -1), 0);
                EXPECT_EQ(store.GetInt("PlayerGold_", -1), 1300);
                EXPECT_FALSE(store.HasKey("Lock Text"));
            }
            PrefStore reopened = Open();
            EXPECT_EQ(reopened.GetInt("MUSIC_", -1), 0);
            EXPECT_EQ(reopened.GetInt("PlayerGold_", -1), 1300);
            EXPECT_FALSE(reopened.HasKey("Lock Text"));
            log_.Clear();
        }
    }
}

// --- a value of the other type ----------------------------------------------------------------

struct ReplacedTypeCase {
    const char* name;
    bool firstIsText;
    bool thenText;
    // Compared as a whole line, so the key, both values and both types are part of what is
    // checked.
    const char* line;  // empty: no line
};

class PrefStoreReplacedTypeTest : public PrefStoreTest,
                                  public ::testing::WithParamInterface<ReplacedTypeCase> {};

TEST_P(PrefStoreReplacedTypeTest, AWriteOverAValueOfTheOtherTypeIsLogged) {
    PrefStore store = Open();
    if (GetParam().firstIsText) {
        store.SetString("PlayerGold_", "Vàng");
    } else {
        store.SetInt("PlayerGold_", 1000);
    }
    if (GetParam().thenText) {
        store.SetString("PlayerGold_", "Gold");
    } else {
        store.SetInt("PlayerGold_", 1030);
    }
    // A value replaced by one of the same type is everyday use and must leave the log empty.
    if (std::string(GetParam().line).empty()) {
        EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
        return;
    }
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0], GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PrefStoreReplacedTypeTest,
    ::testing::Values(
        ReplacedTypeCase{"TextByNumber", true, false,
                         "Preference \"PlayerGold_\" held the text \"Vàng\", replaced by the "
                         "number 1030"},
        ReplacedTypeCase{"NumberByText", false, true,
                         "Preference \"PlayerGold_\" held the number 1000, replaced by the text "
                         "\"Gold\""},
        ReplacedTypeCase{"NumberByNumber", false, false, ""},
        ReplacedTypeCase{"TextByText", true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- durability -----------------------------------------------------------------------------

bool ReadPrefsReport(int fd, std::int32_t& index) {
    // A read from a pipe may return fewer bytes than asked for, so the four bytes are gathered
    // until complete. The end of the pipe or an error gives false, also in the middle of a number.
    auto* bytes = reinterpret_cast<char*>(&index);
    std::size_t got = 0;
    while (got < sizeof index) {
        const ssize_t n = ::read(fd, bytes + got, sizeof index - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::string DurabilityPrefsKey(std::int32_t i) {
    return "key_" + std::to_string(i);
}
std::int32_t DurabilityPrefsInt(std::int32_t i) {
    // Key and value both follow from the index, so the index alone is enough to report. Index 150
    // gives 1051, and the largest index used, 999,999, gives 6,999,994, which fits in 32 bits.
    return i * 7 + 1;
}
std::string DurabilityPrefsText(std::int32_t i) {
    return "text " + std::to_string(i);
}

// The child writes keys one by one and reports each index once its write has returned; killed
// without warning, every reported write must be in the file.
TEST_F(PrefStoreTest, EveryReturnedWriteSurvivesAKill) {
    // Far more writes than the parent waits for, so the child is still busy when it is killed, yet
    // the loop ends by itself if the kill never comes.
    constexpr std::int32_t kMaxWrites = 1'000'000;
    constexpr std::size_t kReportsBeforeKill = 150;

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        Log log;
        log.SetEcho(false);
        PrefStore store = PrefStore::Open(path_.string(), log);
        for (std::int32_t i = 0; i < kMaxWrites; ++i) {
            // Even indexes store numbers and odd ones text, so both kinds of write are covered;
            // the check at the end splits them the same way.
            if (i % 2 == 0) {
                store.SetInt(DurabilityPrefsKey(i), DurabilityPrefsInt(i));
            } else {
                store.SetString(DurabilityPrefsKey(i), DurabilityPrefsText(i));
            }
            // Sent after the store's call has returned, which is the promise under test. The write
            // in progress at the kill is not reported, so nothing is claimed about it.
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                ::_exit(1);
            }
        }
        ::_exit(0);
    }
    ::close(fds[1]);

    std::vector<std::int32_t> reported;
    std::int32_t index = 0;
    // Waits for 150 reports and then kills. It also stops if the pipe ends early, and the checks
    // on the exit status and on the number of reports then fail.
    while (reported.size() < kReportsBeforeKill && ReadPrefsReport(fds[0], index)) {
        reported.push_back(index);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports sent between the last read and the kill are still in the pipe and count as well. The
    // loop ends because both writing ends are closed: the parent's above, the child's by its
    // death.
    while (ReadPrefsReport(fds[0], index)) {
        reported.push_back(index);
    }
    ::close(fds[0]);

    // A child that stopped by itself would have closed its store or failed, and the test would
    // prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GE(reported.size(), kReportsBeforeKill);

    PrefStore store = Open();
    // Writes left in the log by a killed process are SQLite's ordinary recovery, so the opening
    // must not treat the save as damaged.
    EXPECT_TRUE(log_.Lines().empty());
    for (std::size_t n = 0; n < reported.size(); ++n) {
        const std::int32_t i = reported[n];
        // The reports are a run without gaps from 0 upwards; anything else would mean that the
        // pipe was misread.
        ASSERT_EQ(i, static_cast<std::int32_t>(n));
        if (i % 2 == 0) {
            EXPECT_EQ(store.GetInt(DurabilityPrefsKey(i), -1), DurabilityPrefsInt(i)) << i;
        } else {
            EXPECT_EQ(store.GetString(DurabilityPrefsKey(i)), DurabilityPrefsText(i)) << i;
        }
    }
}

// --- default place --------------------------------------------------------------------------

// Sets or clears an environment variable for one scope.
class ScopedPrefsEnv {
  public:
    ScopedPrefsEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because setenv may invalidate the pointer that getenv
            // returned.
            old_ = old;
        }
        Set(value);
    }
    ScopedPrefsEnv(const ScopedPrefsEnv&) = delete;
    ScopedPrefsEnv& operator=(const ScopedPrefsEnv&) = delete;
    // An empty optional means that the variable was not set, so it is removed again; one that was
    // set to an empty text gets that text back.
    ~ScopedPrefsEnv() { Set(old_ ? old_->c_str() : nullptr); }

  private:
    // Null removes the variable, and an empty string sets it to empty. The path test needs the two
    // kept apart.
    void Set(const char* value) {
        if (value != nullptr) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Holds the pointer and not a copy, so the name has to outlive the object; the callers pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct PrefsPathCase {
    const char* dataHome;  // null: unset
    const char* home;
    const char* expected;
};

TEST(PrefsDefaultPathTest, FollowsTheDataFolderRules) {
    // An absolute XDG_DATA_HOME is used, with or without a trailing slash. Unset, empty or
    // relative, it gives way to .local/share under HOME, and with neither variable the path is
    // relative to the current folder.
    const PrefsPathCase cases[] = {
        {"/data/me", "/home/me", "/data/me/hedgerow/prefs.db"},
        {"/data/me/", "/home/me", "/data/me/hedgerow/prefs.db"},
        {nullptr, "/home/me", "/home/me/.local/share/hedgerow/prefs.db"},
        {"", "/home/me", "/home/me/.local/share/hedgerow/prefs.db"},
        {"relative/data", "/home/me", "/home/me/.local/share/hedgerow/prefs.db"},
        {nullptr, nullptr, "hedgerow/prefs.db"},
    };
    for (const auto& c : cases) {
        // Both variables are put back at the end of each round, so one case does not leak into the
        // next or into other tests.
        ScopedPrefsEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedPrefsEnv home("HOME", c.home);
        // Both sides are normalised, so that a doubled slash from "/data/me/" does not count as a
        // difference.
        EXPECT_EQ(fs::path(engine::DefaultPrefsPath()).lexically_normal(),
                  fs::path(c.expected).lexically_normal())
            << (c.dataHome ? c.dataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
