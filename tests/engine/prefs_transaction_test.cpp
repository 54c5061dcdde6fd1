/*
 * Checks that a group of preference writes made under a transaction takes effect whole or not at
 * all. The tests share one fixture that gives them a database file in a fresh folder, and they use
 * a small shop purchase as the standard group of writes. Parameterised tests run the same steps on
 * a file store and an in-memory store. The rest need a file: they open it a second time to see
 * what was stored, count syncs, refuse writes, hold an SQLite lock, or hand the purchase to a
 * helper that kills it part way.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/PrefsFaults.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;
using testing_support::KilledRun;
using testing_support::PrefsFaults;

// Stores made with Open() report to log_, so a test can read their messages afterwards. TearDown
// deletes the folder with the database in it.
class PrefsTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing_support::FreshFolderForThisTest("hedgerow-prefs-tx");
        path_ = dir_ / "prefs.db";
        log_.SetEcho(false);
    }
    void TearDown() override { fs::remove_all(dir_); }

    PrefStore Open() { return PrefStore::Open(path_.string(), log_); }
    // What a fresh run finds in the file.
    std::int32_t Reopened(const std::string& key, std::int32_t defaultValue) {
        // A separate Log keeps messages of this second open out of log_, whose lines some tests
        // inspect. The store is a temporary, so it is destroyed before the caller goes on.
        Log other;
        other.SetEcho(false);
        return PrefStore::Open(path_.string(), other).GetInt(key, defaultValue);
    }

    fs::path dir_;
    fs::path path_;
    Log log_;
};

// A purchase as the shop makes it: gold, stock, owned count.
void BuyOne(PrefStore& store) {
    // Begun before the first read, so all three read-and-write steps belong to it. Were the
    // function left before Commit, the destructor of purchase would take the writes back.
    PrefStore::Transaction purchase = store.Begin();
    store.SetInt("PlayerGold_", store.GetInt("PlayerGold_", 0) - 100);
    store.SetInt("ShopItem_0", store.GetInt("ShopItem_0", 0) - 1);
    store.SetInt("PlayerItem_0", store.GetInt("PlayerItem_0", 0) + 1);
    purchase.Commit();
}

// These three writes run outside a transaction, so each is stored by itself. The values must stay
// equal to kBeforeThePurchase.
void StoreBeforeThePurchase(PrefStore& store) {
    store.SetInt("PlayerGold_", 1000);
    store.SetInt("ShopItem_0", 20);
    store.SetInt("PlayerItem_0", 0);
}

using testing_support::PrefsState;

PrefsState PurchaseState(const PrefStore& store) {
    PrefsState state;
    for (const char* key : {"PlayerGold_", "ShopItem_0", "PlayerItem_0"}) {
        // The default -1 tells a missing key from a stored 0, which matters because PlayerItem_0
        // starts at 0.
        state[key] = store.GetInt(key, -1);
    }
    return state;
}

const PrefsState kBeforeThePurchase{{"PlayerGold_", 1000}, {"ShopItem_0", 20}, {"PlayerItem_0", 0}};
// One BuyOne applied to the state before: 1000 - 100 = 900 gold, 20 - 1 = 19 in stock, 0 + 1 = 1
// owned.
const PrefsState kAfterThePurchase{{"PlayerGold_", 900}, {"ShopItem_0", 19}, {"PlayerItem_0", 1}};

// --- what a transaction does ---------------------------------------------------------------

struct TransactionStoreCase {
    // Also becomes the suffix of the generated test names, so it must be unique and made of
    // characters that GoogleTest allows there.
    const char* name;
    bool onFile;
    friend std::ostream& operator<<(std::ostream& os, const TransactionStoreCase& c) {
        return os << c.name;
    }
};

class PrefsTransactionKindTest : public PrefsTransactionTest,
                                 public ::testing::WithParamInterface<TransactionStoreCase> {
  protected:
    PrefStore Make() { return GetParam().onFile ? Open() : PrefStore::InMemory(); }
};

TEST_P(PrefsTransactionKindTest, ReadsInsideSeeTheWritesAndCommitKeepsThem) {
    PrefStore store = Make();
    StoreBeforeThePurchase(store);
    {
        PrefStore::Transaction tx = store.Begin();
        store.SetInt("PlayerGold_", 900);
        store.SetString("Lock Text", "Locked");
        store.DeleteKey("ShopItem_0");
        EXPECT_EQ(store.GetInt("PlayerGold_", 0), 900);
        EXPECT_EQ(store.GetString("Lock Text"), "Locked");
        EXPECT_FALSE(store.HasKey("ShopItem_0"));
        tx.Commit();
        tx.Commit();  // a second call does nothing
    }
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 900);
    EXPECT_EQ(store.GetString("Lock Text"), "Locked");
    EXPECT_FALSE(store.HasKey("ShopItem_0"));
    if (GetParam().onFile) {
        EXPECT_EQ(Reopened("PlayerGold_", 0), 900);
        // A default of -1 coming back means the key is gone from the file too, not merely hidden
        // in the open store.
        EXPECT_EQ(Reopened("ShopItem_0", -1), -1);
    }
}

TEST_P(PrefsTransactionKindTest, EndingWithoutCommitTakesEveryWriteBack) {
    PrefStore store = Make();
    StoreBeforeThePurchase(store);
    store.SetString("Lock Text", "Lock");
    {
        PrefStore::Transaction tx = store.Begin();
        store.SetInt("PlayerGold_", 900);
        store.SetInt("PlayerItem_0", 1);
        // Clears keys the transaction has not touched as well, such as ShopItem_0, so the rollback
        // has to restore more than the keys written one by one.
        store.DeleteAll();
        store.SetString("Lock Text", "Locked");
        EXPECT_EQ(store.GetInt("ShopItem_0", -1), -1);
    }
    EXPECT_EQ(PurchaseState(store), kBeforeThePurchase);
    EXPECT_EQ(store.GetString("Lock Text"), "Lock");
    if (GetParam().onFile) {
        EXPECT_EQ(Reopened("PlayerGold_", 0), 1000);
    }
    store.SetInt("PlayerGold_", 800);  // the store goes on as before
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 800);
}

TEST_P(PrefsTransactionKindTest, InnerTransactionsKeepOrTakeBackOnlyTheirOwnWrites) {
    PrefStore store = Make();
    StoreBeforeThePurchase(store);
    {
        PrefStore::Transaction outer = store.Begin();
        store.SetInt("PlayerGold_", 900);
        {
            PrefStore::Transaction kept = store.Begin();
            store.SetInt("ShopItem_0", 19);
            kept.Commit();
        }
        {
            PrefStore::Transaction dropped = store.Begin();
            store.SetInt("PlayerItem_0", 5);
            // Overwrites a key the outer transaction already changed. Dropping this one must bring
            // back the outer's 900, neither the 1 written here nor the 1000 from before both.
            store.SetInt("PlayerGold_", 1);
        }
        EXPECT_EQ(store.GetInt("PlayerGold_", 0), 900);
        EXPECT_EQ(store.GetInt("ShopItem_0", 0), 19);
        EXPECT_EQ(store.GetInt("PlayerItem_0", -1), 0);
        store.SetInt("PlayerItem_0", 1);
        outer.Commit();
    }
    EXPECT_EQ(PurchaseState(store), kAfterThePurchase);

    {
        PrefStore::Transaction outer = store.Begin();
        PrefStore::Transaction inner = store.Begin();
        store.SetInt("PlayerGold_", 5);
        // Committing the inner transaction only hands its write to the outer one. The outer ends
        // uncommitted, so gold returns to the 900 left by the block above.
        inner.Commit();
    }
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 900) << "an outer transaction takes back all";
}

TEST_P(PrefsTransactionKindTest, ATransactionWithoutWritesChangesNothing) {
    PrefStore store = Make();
    StoreBeforeThePurchase(store);
    {
        PrefStore::Transaction tx = store.Begin();
        store.SetInt("PlayerGold_", 1000);  // the value it holds
        tx.Commit();
    }
    { PrefStore::Transaction abandoned = store.Begin(); }
    EXPECT_EQ(PurchaseState(store), kBeforeThePurchase);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsTransactionKindTest,
                         ::testing::Values(TransactionStoreCase{"File", true},
                                           TransactionStoreCase{"Memory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another copy of the game reading the file sees nothing of a transaction until its commit.
TEST_F(PrefsTransactionTest, TheFileGetsTheWritesOnlyAtTheCommit) {
    PrefStore store = Open();
    StoreBeforeThePurchase(store);
    PrefStore::Transaction tx = store.Begin();
    store.SetInt("PlayerGold_", 900);
    store.SetInt("ShopItem_0", 19);
    // Read through a second store while tx is still open, so this looks at the file and not at the
    // pending values in store.
    EXPECT_EQ(Reopened("PlayerGold_", 0), 1000);
    tx.Commit();
    EXPECT_EQ(Reopened("PlayerGold_", 0), 900);
    EXPECT_EQ(Reopened("ShopItem_0", 0), 19);
}

// One commit syncs the file once, where three single writes sync it three times.
TEST_F(PrefsTransactionTest, ATransactionSyncsTheFileOnce) {
    PrefsFaults faults;
    PrefStore store = Open();
    StoreBeforeThePurchase(store);

    // Arming with no fault makes the counters start again, so the setup writes above are left out
    // of the count.
    faults.Arm(0, PrefsFaults::Fault::None);
    store.SetInt("PlayerGold_", 900);
    store.SetInt("ShopItem_0", 19);
    store.SetInt("PlayerItem_0", 1);
    EXPECT_EQ(faults.syncs(), 3);

    faults.Arm(0, PrefsFaults::Fault::None);
    BuyOne(store);
    EXPECT_EQ(faults.syncs(), 1);
    // Second step down from the starting state: the single writes gave 900, 19 and 1, and BuyOne
    // turns them into 800, 18 and 2.
    EXPECT_EQ(PurchaseState(store),
              (PrefsState{{"PlayerGold_", 800}, {"ShopItem_0", 18}, {"PlayerItem_0", 2}}));

    faults.Arm(0, PrefsFaults::Fault::None);
    {
        PrefStore::Transaction nothing = store.Begin();
        // Gold is already 800, so this commit has nothing to store and must not touch the file,
        // just like the abandoned transaction below.
        store.SetInt("PlayerGold_", 800);
        nothing.Commit();
    }
    { PrefStore::Transaction abandoned = store.Begin(); }
    EXPECT_EQ(faults.writes(), 0);
    EXPECT_EQ(faults.syncs(), 0);
}

// A full disk refuses some write of the commit: the store carries on in memory with the whole
// purchase and the file keeps the state before it, whichever write was refused.
TEST_F(PrefsTransactionTest, AFileThatRefusesTheCommitKeepsNoneOfItAndMemoryAll) {
    int refusals = 0;
    // Moves the refusal one operation later on each pass. The loop has no upper bound: it ends
    // when the number lies beyond the operations the purchase performs, so that nothing is
    // refused.
    for (int operation = 1;; ++operation) {
        SCOPED_TRACE("refused from operation " + std::to_string(operation));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            // The inner scope closes this store before the faults are set up, so the starting
            // state is stored without interference.
            PrefStore store = Open();
            StoreBeforeThePurchase(store);
        }
        log_.Clear();
        bool refused = false;
        {
            PrefsFaults faults;
            PrefStore store = Open();
            // Armed after Open, so operations made while opening are not the ones counted. faults
            // is declared before store and therefore outlives it.
            faults.Arm(operation, PrefsFaults::Fault::RefuseAsDiskFull);
            BuyOne(store);
            EXPECT_EQ(PurchaseState(store), kAfterThePurchase);
            // Noted while the store is still alive. A store that has fallen back to memory reports
            // that it is not persistent.
            refused = !store.IsPersistent();
        }
        if (!refused) {
            EXPECT_TRUE(log_.Lines().empty());
            break;
        }
        ++refusals;
        // Must be an ASSERT, since the next line reads the first log entry.
        ASSERT_FALSE(log_.Lines().empty());
        EXPECT_NE(log_.Lines()[0].find("memory"), std::string::npos) << log_.Lines()[0];
        Log other;
        other.SetEcho(false);
        PrefStore reopened = PrefStore::Open(path_.string(), other);
        EXPECT_EQ(PurchaseState(reopened), kBeforeThePurchase);
    }
    // Without this the test would pass even if no write had ever been refused.
    EXPECT_GE(refusals, 1);
}

// Another program holds the file's lock through the purchase: it is kept in memory, reaches the
// file whole once the lock is gone, and a transaction taken back in memory never reaches it.
TEST_F(PrefsTransactionTest, ALockedFileGetsTheWholeTransactionOnceFree) {
    PrefStore store = Open();
    StoreBeforeThePurchase(store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. Other
    // connections can still read, but cannot write until the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    BuyOne(store);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(PurchaseState(store), kAfterThePurchase);
    {
        PrefStore::Transaction abandoned = store.Begin();
        store.SetInt("PlayerGold_", 5);
    }
    // Taking back a transaction while in memory returns to the purchased 900, not to the 1000
    // still in the file.
    EXPECT_EQ(store.GetInt("PlayerGold_", 0), 900);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Reopened("PlayerGold_", 0), 1000) << "nothing of the purchase while locked";
    {
        PrefStore::Transaction abandoned = store.Begin();
        store.SetInt("PlayerGold_", 5);
    }
    EXPECT_FALSE(store.IsPersistent()) << "a transaction taken back writes nothing";
    // The file still holds the state before the first purchase, so this commit has to deliver
    // both: gold goes from 1000 to 800, stock from 20 to 18, owned from 0 to 2.
    BuyOne(store);
    EXPECT_TRUE(store.IsPersistent());
    Log reader;
    reader.SetEcho(false);
    PrefStore reopened = PrefStore::Open(path_.string(), reader);
    EXPECT_EQ(PurchaseState(reopened),
              (PrefsState{{"PlayerGold_", 800}, {"ShopItem_0", 18}, {"PlayerItem_0", 2}}));
}

// --- killed at every write and sync -------------------------------------------------------

TEST_F(PrefsTransactionTest, AKilledTransactionIsInTheFileWholeOrNotAtAll) {
    // The first callback prepares the file and the second makes the purchase. The second opens its
    // own store and uses its own quiet Log. PurchaseState reads the result, which has to equal one
    // of the two given states.
    testing_support::ExpectAllOrNothingAtEveryKill(
        path_,
        [this] {
            PrefStore store = Open();
            StoreBeforeThePurchase(store);
        },
        [this] {
            Log log;
            log.SetEcho(false);
            PrefStore store = PrefStore::Open(path_.string(), log);
            BuyOne(store);
        },
        PurchaseState, kBeforeThePurchase, kAfterThePurchase);
}

}  // namespace
