#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PersistentFiles.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsFileClaim.h"
#include "engine/prefs/PrefsPendingChanges.h"
#include "engine/prefs/SqliteHandle.h"

namespace engine {

namespace {

constexpr int kPrefsWriteBackWaitMs = 0;  // a write tries the locked file once, without waiting
constexpr std::size_t kPrefsLoggedTextBytes = 40;

}  // namespace

// One write to the store, kept as data so that it can run on the file or on memory.
struct PrefsWrite {
    // Key and text are views, not copies: the caller's strings must live until the write has run,
    // including a second run in memory after the file refused it.
    enum class Kind { Put, DeleteKey, DeleteAll };
    Kind kind = Kind::Put;
    std::string_view key;
    bool isText = false;
    std::int64_t number = 0;
    std::string_view text;
};

// A write of an open transaction, with its own copy of the key and the text, so that the
// transaction can be run again: in memory after the file refused it, or after an inner
// transaction took its own writes back.
struct PrefsKeptWrite {
    PrefsWrite::Kind kind = PrefsWrite::Kind::Put;
    std::string key;
    bool isText = false;
    std::int64_t number = 0;
    std::string text;

    explicit PrefsKeptWrite(const PrefsWrite& write)
        : kind(write.kind),
          key(write.key),
          isText(write.isText),
          number(write.number),
          text(write.text) {}
    PrefsWrite View() const { return PrefsWrite{kind, key, isText, number, text}; }
};

struct PrefsOpenTransaction {
    std::uint64_t serial = 0;
    std::size_t firstWrite = 0;  // how many kept writes came before it began
};

struct PrefStore::Impl {
    // Declared first, so let go last: after the connection has closed its file.
    PrefsFileClaim claim;
    PrefsConnection connection;  // where reads and writes go: the file, or memory
    // The file while another program's lock keeps writes from it: the store then lives in memory
    // and every later write tries to bring the file up to date. Empty otherwise.
    PrefsConnection lockedFile;
    // True while the file, sound as far as anyone can tell, could not be opened since the start (a
    // lock that keeps it from being read, a full disk): the store lives in memory on what could be
    // read of it, every later write tries to open it, and once it opens the changes made in
    // between are written into it.
    bool waitingForFile = false;
    PrefsPendingChanges pending;
    std::string path;    // empty for a store that never had a file
    Log* log = nullptr;  // for the line written when a file stops or starts taking writes again
    // True exactly while `connection` is the file, so it is false whenever lockedFile is set. Both
    // change together in WriteBack and MoveToMemory.
    bool persistent = false;

    // The open transactions, outermost first, and their writes in order.
    std::vector<PrefsOpenTransaction> transactions;
    std::vector<PrefsKeptWrite> kept;
    std::uint64_t lastSerial = 0;
    bool sqlTransactionOpen = false;  // the connection holds the kept writes uncommitted

    // Runs one write and, when the file took it, sends the file on to permanent storage.
    // Inside a transaction the write waits for the commit instead.
    void Write(const PrefsWrite& write);
    // Runs one write; on a file that refuses it, moves the store into memory and writes there.
    void WriteOnce(const PrefsWrite& write);
    // Copies the store from memory into the locked file; true once the file holds it again.
    bool WriteBack(int waitMs);
    // Tries to open the file the store is waiting for and to write the pending changes into it;
    // true once the store is on the file again.
    bool OpenAwaitedFile(int waitMs);
    // Remembers a key this run changed while the store waits for its file.
    void NoteAwaitedChange(const PrefsWrite& write);
    void MoveToMemory(std::string_view reason, bool locked);

    std::uint64_t BeginTransaction();
    // Ends the transaction `serial` (and any begun inside it that are still open), keeping its
    // writes or taking them back. Does nothing for a transaction that has already ended.
    void EndTransaction(std::uint64_t serial, bool keep);
    void WriteInTransaction(const PrefsWrite& write);
    // Begins a SQLite transaction on the connection and runs every kept write in it.
    int RunKeptWrites();
    // The file refused the open transaction with `rc`: the store moves into memory, where the
    // kept writes are run again. The file is left as its last commit had it.
    void MoveTransactionToMemory(int rc);
    void AbandonSqlTransaction();
    void CommitKeptWrites();
    void TakeBackWritesFrom(std::size_t firstWrite);
    void Note(const std::string& line) const {
        if (log != nullptr) {
            log->Write(line);
        }
    }

    // SQLITE_INTEGER, SQLITE_TEXT, or 0 for an absent key.
    int HeldType(std::string_view key) const;
    std::optional<std::int32_t> FindInt(std::string_view key) const;
    bool HoldsText(std::string_view key, std::string_view text) const;
};

namespace {

// The handle still belongs to the connection: callers run it but must not finalize it, and it is
// gone once that connection is replaced.
sqlite3_stmt* PrefsStatementFor(const PrefsConnection& connection, PrefsWrite::Kind kind) {
    switch (kind) {
        case PrefsWrite::Kind::Put:
            return connection.statements.put.get();
        case PrefsWrite::Kind::DeleteKey:
            return connection.statements.deleteKey.get();
        case PrefsWrite::Kind::DeleteAll:
            return connection.statements.deleteAll.get();
    }
    return nullptr;
}

// Runs one write on a connection; returns SQLite's code (SQLITE_DONE on success).
int RunPrefsWrite(const PrefsConnection& connection, const PrefsWrite& write) {
    sqlite::StatementRun run(PrefsStatementFor(connection, write.kind));
    // Parameter numbers follow the prepared SQL: ?1 is the key, ?2 the value, and the statement
    // that deletes everything has neither.
    if (write.kind != PrefsWrite::Kind::DeleteAll) {
        run.Bind(1, write.key);
    }
    if (write.kind == PrefsWrite::Kind::Put) {
        if (write.isText) {
            run.Bind(2, write.text);
        } else {
            // Bound as an integer, not as digits: the value column has no declared type, so the
            // bound type is what HeldType later reports.
            run.Bind(2, write.number);
        }
    }
    return run.Step();
}

std::string PrefsErrorText(sqlite3* db) {
    std::string error = db != nullptr ? sqlite3_errmsg(db) : "no database";
    return error.empty() ? std::string("unknown error") : error;
}

// Replaces every row of `to` by those of `from` in one transaction; returns SQLite's code.
int CopyPrefsRows(const PrefsConnection& from, const PrefsConnection& to) {
    sqlite3* db = to.db.get();
    // IMMEDIATE asks for the write lock at the start, so a file locked by another writer is
    // reported here, before any row has been touched.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    sqlite::Statement rows;
    rc = sqlite::Prepare(from.db.get(), "SELECT key, value FROM prefs", rows);
    if (rc == SQLITE_OK) {
        // The old rows go inside the same transaction as the new ones arrive, so a failure further
        // down brings them back with the rollback.
        rc = RunPrefsWrite(to, PrefsWrite{PrefsWrite::Kind::DeleteAll, {}, false, 0, {}});
        // A finished step reports SQLITE_DONE, while the loop below runs on SQLITE_OK; any other
        // code stays as it is and skips the loop.
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    while (rc == SQLITE_OK) {
        const int step = sqlite3_step(rows.get());
        if (step == SQLITE_DONE) {
            break;
        }
        if (step != SQLITE_ROW) {
            rc = step;
            break;
        }
        sqlite3_stmt* put = to.statements.put.get();
        // Binding the column's value as it stands carries its type over: an integer stays an
        // integer and a text stays a text.
        sqlite3_bind_value(put, 1, sqlite3_column_value(rows.get(), 0));
        sqlite3_bind_value(put, 2, sqlite3_column_value(rows.get(), 1));
        const int written = sqlite3_step(put);
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next row depends on this.
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        rc = written == SQLITE_DONE ? SQLITE_OK : written;
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Autocommit is off only while a transaction is open. A refused COMMIT can leave it open,
    // whereas some errors make SQLite roll back by itself, and then there is nothing left to undo.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

// Quotes a text for the log: 40 bytes appear whole, while 41 are cut to the first 40 followed by
// three dots.
std::string PrefsShortText(std::string_view text) {
    if (text.size() <= kPrefsLoggedTextBytes) {
        return "\"" + std::string(text) + "\"";
    }
    return "\"" + std::string(text.substr(0, kPrefsLoggedTextBytes)) + "...\"";
}

}  // namespace

void PrefStore::Impl::Write(const PrefsWrite& write) {
    if (!transactions.empty()) {
        WriteInTransaction(write);
        return;
    }
    WriteOnce(write);
    if (waitingForFile) {
        NoteAwaitedChange(write);
        OpenAwaitedFile(kPrefsWriteBackWaitMs);
    }
    if (persistent) {
        SyncPersistentFiles();  // the file took the write: it goes on to permanent storage
    }
}

void PrefStore::Impl::NoteAwaitedChange(const PrefsWrite& write) {
    if (write.kind == PrefsWrite::Kind::DeleteAll) {
        pending.DeletedAll();
    } else {
        pending.Changed(write.key);
    }
}

void PrefStore::Impl::WriteOnce(const PrefsWrite& write) {
    // Memory takes the write first, so the copy that follows already includes it, and a failed
    // copy loses nothing that reads can see.
    if (lockedFile.db) {
        RunPrefsWrite(connection, write);
        WriteBack(kPrefsWriteBackWaitMs);
        return;
    }
    const int rc = RunPrefsWrite(connection, write);
    // A store already in memory has no further place to move to, so its result code is not looked
    // at.
    if (rc == SQLITE_DONE || !persistent) {
        return;
    }
    // Read before the move, which puts another database in `connection`.
    const std::string error = PrefsErrorText(connection.db.get());
    MoveToMemory(error, PrefsCodeMeansLocked(rc));
    // The copy in memory holds the state before the refused write, so the same write is run again
    // on it.
    RunPrefsWrite(connection, write);
}

bool PrefStore::Impl::WriteBack(int waitMs) {
    sqlite3* file = lockedFile.db.get();
    // A wait of 0 makes a locked file answer at once, so a setter does not stall. The usual wait
    // is put back afterwards because this connection may become the main one again.
    sqlite3_busy_timeout(file, waitMs);
    const int rc = CopyPrefsRows(connection, lockedFile);
    sqlite3_busy_timeout(file, kPrefsBusyTimeoutMs);
    if (rc == SQLITE_OK) {
        // The memory database is dropped here, as the file now holds all its rows. Clearing
        // lockedFile sends later writes straight to the file.
        connection = std::move(lockedFile);
        lockedFile = {};
        persistent = true;
        Note("Preferences are saved to " + path + " again");
        return true;
    }
    // Still locked: lockedFile stays set and the next write tries again. With any other error it
    // is emptied, which ends the attempts for this run.
    if (!PrefsCodeMeansLocked(rc)) {
        const std::string error = PrefsErrorText(file);
        lockedFile = {};
        Note("Preferences could not be saved to " + path + " (" + error +
             "); progress is kept in memory for this run");
    }
    return false;
}

bool PrefStore::Impl::OpenAwaitedFile(int waitMs) {
    PrefsOpenResult opened = OpenPrefsFile(path, waitMs);
    if (opened.problem.empty()) {
        sqlite3_busy_timeout(opened.connection.db.get(), waitMs);
        const int rc = pending.WriteInto(opened.connection, connection);
        sqlite3_busy_timeout(opened.connection.db.get(), kPrefsBusyTimeoutMs);
        if (rc != SQLITE_OK) {
            return false;  // tried again with the next write
        }
        connection = std::move(opened.connection);
        waitingForFile = false;
        pending = {};
        persistent = true;
        Note("Preferences are saved to " + path + " again");
        return true;
    }
    if (!opened.forNow) {
        waitingForFile = false;
        Note("Preferences file " + path + " could not be used (" + opened.problem +
             "); progress is kept in memory for this run");
    }
    return false;
}

void PrefStore::Impl::MoveToMemory(std::string_view reason, bool locked) {
    bool copied = false;
    PrefsConnection memory = CopyPrefsIntoMemory(connection.db.get(), copied);
    // Only a complete copy may later replace the file's rows. If the copy failed, memory starts
    // without them, and writing that back would wipe the saved progress.
    if (locked && copied) {
        lockedFile = std::move(connection);
    }
    connection = std::move(memory);
    persistent = false;
    const std::string kept =
        !copied  ? "starting over with preferences kept in memory for this run"
        : locked ? "progress is kept in memory and saved to the file once it is free"
                 : "progress is kept in memory for this run";
    Note("Preferences could not be saved to " + path + " (" + std::string(reason) + "); " + kept);
}

std::uint64_t PrefStore::Impl::BeginTransaction() {
    transactions.push_back(PrefsOpenTransaction{++lastSerial, kept.size()});
    return lastSerial;
}

void PrefStore::Impl::EndTransaction(std::uint64_t serial, bool keep) {
    const auto found =
        std::find_if(transactions.begin(), transactions.end(),
                     [serial](const PrefsOpenTransaction& open) { return open.serial == serial; });
    if (found == transactions.end()) {
        return;
    }
    const std::size_t firstWrite = found->firstWrite;
    const bool outermost = found == transactions.begin();
    transactions.erase(found, transactions.end());
    if (!keep) {
        TakeBackWritesFrom(firstWrite);
    } else if (outermost) {
        CommitKeptWrites();
    }
}

void PrefStore::Impl::WriteInTransaction(const PrefsWrite& write) {
    kept.emplace_back(write);
    int rc = SQLITE_OK;
    if (!sqlTransactionOpen) {
        rc = RunKeptWrites();
    } else if (const int written = RunPrefsWrite(connection, write); written != SQLITE_DONE) {
        rc = written;
    }
    if (rc != SQLITE_OK && persistent) {
        MoveTransactionToMemory(rc);
    }
}

int PrefStore::Impl::RunKeptWrites() {
    int rc = sqlite3_exec(connection.db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    sqlTransactionOpen = true;
    for (const PrefsKeptWrite& write : kept) {
        if (rc = RunPrefsWrite(connection, write.View()); rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_OK;
}

void PrefStore::Impl::MoveTransactionToMemory(int rc) {
    const std::string error = PrefsErrorText(connection.db.get());
    AbandonSqlTransaction();
    MoveToMemory(error, PrefsCodeMeansLocked(rc));
    RunKeptWrites();
}

void PrefStore::Impl::AbandonSqlTransaction() {
    sqlite3* db = connection.db.get();
    if (db != nullptr && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlTransactionOpen = false;
}

// One commit, so one sync of the file: the writes reach it all together or not at all.
void PrefStore::Impl::CommitKeptWrites() {
    if (sqlTransactionOpen) {
        const int rc = sqlite3_exec(connection.db.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && persistent) {
            MoveTransactionToMemory(rc);
            sqlite3_exec(connection.db.get(), "COMMIT", nullptr, nullptr, nullptr);
        }
        AbandonSqlTransaction();  // only when a commit failed is anything left to take back
        if (!persistent && lockedFile.db) {
            WriteBack(kPrefsWriteBackWaitMs);
        }
        if (waitingForFile) {
            // Written into the file in one transaction with the other pending changes.
            for (const PrefsKeptWrite& write : kept) {
                NoteAwaitedChange(write.View());
            }
            OpenAwaitedFile(kPrefsWriteBackWaitMs);
        }
        if (persistent) {
            SyncPersistentFiles();
        }
    }
    kept.clear();
}

void PrefStore::Impl::TakeBackWritesFrom(std::size_t firstWrite) {
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(firstWrite), kept.end());
    AbandonSqlTransaction();
    // The outer transactions' writes stay: they are run again in a new SQLite transaction.
    if (!kept.empty()) {
        if (const int rc = RunKeptWrites(); rc != SQLITE_OK && persistent) {
            MoveTransactionToMemory(rc);
        }
    }
}

int PrefStore::Impl::HeldType(std::string_view key) const {
    sqlite::StatementRun run(connection.statements.get.get());
    run.Bind(1, key);
    // SQLite numbers its types from 1, so 0 cannot be mistaken for one.
    return run.Step() == SQLITE_ROW ? run.ColumnType(0) : 0;
}

std::optional<std::int32_t> PrefStore::Impl::FindInt(std::string_view key) const {
    sqlite::StatementRun run(connection.statements.get.get());
    run.Bind(1, key);
    if (run.Step() != SQLITE_ROW || run.ColumnType(0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    // Only SetInt writes integers; a wider one can only come from outside the game.
    const std::int64_t value = run.ColumnInt(0);
    // Compared at 64 bits, before narrowing: 2147483648 is one past the largest 32-bit value and
    // counts as no int, instead of wrapping to a negative one.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

bool PrefStore::Impl::HoldsText(std::string_view key, std::string_view text) const {
    sqlite::StatementRun run(connection.statements.get.get());
    run.Bind(1, key);
    // The type is checked first because SQLite can hand out the number 5 as the text "5";
    // SetString would then skip a write that has to change the type.
    return run.Step() == SQLITE_ROW && run.ColumnType(0) == SQLITE_TEXT &&
           run.ColumnText(0) == text;
}

PrefStore::PrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The source is left with a null impl_, which Close checks for, so destroying it does nothing.
PrefStore::PrefStore(PrefStore&& other) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&& other) noexcept {
    if (this != &other) {
        // The store being replaced gets its last try at the file before its state is destroyed.
        Close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}
PrefStore::~PrefStore() {
    Close();
}

// A store still kept in memory because of a lock makes a last try, with a short wait, to leave
// its progress in the file.
void PrefStore::Close() noexcept {
    if (impl_ && !impl_->transactions.empty()) {
        impl_->transactions.clear();
        impl_->TakeBackWritesFrom(0);
    }
    if (impl_ && impl_->lockedFile.db && !impl_->WriteBack(kPrefsBusyTimeoutMs) &&
        impl_->lockedFile.db) {
        impl_->Note("Preferences could not be saved to " + impl_->path +
                    " before closing (the file is still locked); what this run kept in memory "
                    "is lost");
    }
    if (impl_ && impl_->waitingForFile && !impl_->pending.empty() &&
        !impl_->OpenAwaitedFile(kPrefsBusyTimeoutMs) && impl_->waitingForFile) {
        impl_->Note("Preferences could not be saved to " + impl_->path +
                    " before closing (the file still cannot be opened); what this run changed "
                    "is lost, and the file keeps what it had");
    }
}

PrefStore PrefStore::Open(const std::string& path, Log& log) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->log = &log;

    // A second copy of the game on the same save would write over the first's progress (and its
    // texts of another language): it plays from what it reads and saves nothing.
    impl->claim = PrefsFileClaim::Take(path);
    if (impl->claim.outcome() == PrefsFileClaim::Outcome::HeldElsewhere) {
        bool copied = false;
        impl->connection = ReadPrefsFileIntoMemory(path, copied);
        log.Write("Preferences file " + path +
                  " is in use by another copy of the game; this copy plays from memory, " +
                  (copied ? "on what it read of the file," : "starting empty,") +
                  " and saves nothing");
        return PrefStore(std::move(impl));
    }

    PrefsOpenResult opened = OpenPrefsFile(path);
    if (opened.journalIsBad) {
        std::string moveError;
        if (auto aside = MovePrefsJournalAside(path, moveError)) {
            log.Write("Preferences file " + path +
                      " could not be read with the write-ahead log beside it (" + opened.problem +
                      ") but is sound on its own; moved the log to " + *aside +
                      " and kept the file");
            opened = OpenPrefsFile(path);
        } else {
            opened.problem += "; moving its write-ahead log aside failed: " + moveError;
            opened.fileIsBad = false;
        }
    }
    if (opened.problem.empty()) {
        impl->connection = std::move(opened.connection);
        impl->persistent = true;
        return PrefStore(std::move(impl));
    }

    if (opened.accessDenied) {
        bool copied = false;
        impl->connection = ReadPrefsFileIntoMemory(path, copied);
        log.Write("Preferences file " + path + " may not be used (" + opened.problem +
                  "); it is left as it is and " +
                  (copied ? "its progress is kept in memory for this run"
                          : "progress is kept in memory for this run"));
        return PrefStore(std::move(impl));
    }

    std::string problem = std::move(opened.problem);
    if (opened.fileIsBad) {
        std::string moveError;
        if (auto aside = MovePrefsFileAside(path, moveError)) {
            log.Write("Preferences file " + path + " could not be used (" + problem +
                      "); moved it to " + *aside + " and started a fresh one");
            PrefsOpenResult fresh = OpenPrefsFile(path);
            if (fresh.problem.empty()) {
                impl->connection = std::move(fresh.connection);
                impl->persistent = true;
                return PrefStore(std::move(impl));
            }
            problem = std::move(fresh.problem);
        } else if (!moveError.empty()) {
            problem += "; moving it aside failed: " + moveError;
        }
    }

    if (opened.forNow) {
        bool copied = false;
        impl->connection = ReadPrefsFileIntoMemory(path, copied);
        impl->waitingForFile = true;
        log.Write("Preferences file " + path + " cannot be opened for now (" + problem + "); " +
                  (copied ? "what could be read of it is played from memory"
                          : "nothing of it could be read, so the run starts empty in memory") +
                  ", and this run's changes are written into it once it opens");
        return PrefStore(std::move(impl));
    }

    log.Write("Preferences file " + path + " could not be used (" + problem +
              "); progress is kept in memory for this run");
    impl->connection = OpenPrefsInMemory();
    return PrefStore(std::move(impl));
}

PrefStore PrefStore::InMemory() {
    // Without a log, path or persistent flag, Note stays silent and Write never asks for a sync.
    auto impl = std::make_unique<Impl>();
    impl->connection = OpenPrefsInMemory();
    return PrefStore(std::move(impl));
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return impl_->FindInt(key).value_or(defaultValue);
}

std::string PrefStore::GetString(std::string_view key) const {
    return GetString(key, {});
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite::StatementRun run(impl_->connection.statements.get.get());
    run.Bind(1, key);
    if (run.Step() != SQLITE_ROW || run.ColumnType(0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    // Copied out because SQLite's column text lasts only until the statement is reset or stepped
    // again.
    return std::string(run.ColumnText(0));
}

bool PrefStore::HasKey(std::string_view key) const {
    sqlite::StatementRun run(impl_->connection.statements.get.get());
    run.Bind(1, key);
    return run.Step() == SQLITE_ROW;
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
    // An empty result equals no number, so an absent key, a text or an out-of-range integer goes
    // on to the write.
    if (impl_->FindInt(key) == value) {
        return;
    }
    // Each key has one type in the game; a text under a number's key is worth a line.
    if (impl_->HeldType(key) == SQLITE_TEXT) {
        impl_->Note("Preference \"" + std::string(key) + "\" held the text " +
                    PrefsShortText(GetString(key)) + ", replaced by the number " +
                    std::to_string(value));
    }
    impl_->Write(PrefsWrite{PrefsWrite::Kind::Put, key, false, value, {}});
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    if (impl_->HoldsText(key, value)) {
        return;
    }
    // FindInt is empty both for an absent key and for a number too wide, so HeldType decides: a
    // stored 5000000000 is logged as "(out of range)".
    if (const auto number = impl_->FindInt(key); impl_->HeldType(key) == SQLITE_INTEGER) {
        impl_->Note("Preference \"" + std::string(key) + "\" held the number " +
                    (number ? std::to_string(*number) : std::string("(out of range)")) +
                    ", replaced by the text " + PrefsShortText(value));
    }
    impl_->Write(PrefsWrite{PrefsWrite::Kind::Put, key, true, 0, value});
}

void PrefStore::DeleteKey(std::string_view key) {
    // Deleting an absent key costs no commit and no sync; DeleteAll has no such check and always
    // writes.
    if (!HasKey(key)) {
        return;
    }
    impl_->Write(PrefsWrite{PrefsWrite::Kind::DeleteKey, key, false, 0, {}});
}

void PrefStore::DeleteAll() {
    impl_->Write(PrefsWrite{PrefsWrite::Kind::DeleteAll, {}, false, 0, {}});
}

PrefStore::Transaction PrefStore::Begin() {
    return Transaction(impl_.get(), impl_->BeginTransaction());
}

PrefStore::Transaction::~Transaction() {
    if (impl_ != nullptr) {
        impl_->EndTransaction(serial_, false);
    }
}

void PrefStore::Transaction::Commit() {
    if (impl_ != nullptr) {
        std::exchange(impl_, nullptr)->EndTransaction(serial_, true);
    }
}

bool PrefStore::IsPersistent() const {
    // Can change during a run: false once the file refuses a write, true again after a successful
    // WriteBack.
    return impl_->persistent;
}

std::string DefaultPrefsPath() {
    namespace fs = std::filesystem;
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME is not absolute either, so it falls through to HOME.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "hedgerow" / "prefs.db").string();
}

}  // namespace engine
