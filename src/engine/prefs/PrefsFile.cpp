#include "engine/prefs/PrefsFile.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Marks the file as ours in the SQLite header ("Hdgw"), so a foreign database is recognised.
constexpr int kPrefsApplicationId = 0x48646777;
constexpr int kPrefsLayoutVersion = 1;
constexpr int kPrefsMaxAsideFiles = 1000;
constexpr int kPrefsOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

// Codes that say the file's content is the trouble; anything else (a lock, a full disk, an I/O
// error, a file that cannot be opened) says nothing against the file, which is then left where it
// is. Being unable to open is not among them: it is as often the log or index beside the file.
bool PrefsCodeMeansBadFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// A failure that is not the file's fault may pass: a lock is let go, room is made on the disk.
PrefsOpenResult PrefsOpenFailure(std::string problem, bool fileIsBad) {
    PrefsOpenResult result;
    result.problem = std::move(problem);
    result.fileIsBad = fileIsBad;
    result.forNow = !fileIsBad;
    return result;
}

std::string PrefsError(sqlite3* db) {
    return std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) +
           ")";
}

// Runs setup SQL; on failure sets `error` and rolls back an open transaction.
int PrefsExec(sqlite3* db, const std::string& sql, std::string& error) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = PrefsError(db);
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    return rc;
}

// Runs a one-off query whose first row's first column is an integer.
int PrefsQueryInt(sqlite3* db, std::string_view sql, int& value) {
    sqlite::Statement statement;
    if (const int rc = sqlite::Prepare(db, sql, statement); rc != SQLITE_OK) {
        return rc;
    }
    sqlite::StatementRun run(statement.get());
    const int rc = run.Step();
    if (rc != SQLITE_ROW) {
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    }
    value = static_cast<int>(run.ColumnInt(0));
    return SQLITE_OK;
}

// Empty when the check passes, else what it found (or why it could not run).
std::string PrefsQuickCheck(sqlite3* db, int& rc) {
    sqlite::Statement statement;
    rc = sqlite::Prepare(db, "PRAGMA quick_check", statement);
    if (rc != SQLITE_OK) {
        return "it could not be read: " + PrefsError(db);
    }
    sqlite::StatementRun run(statement.get());
    rc = run.Step();
    if (rc != SQLITE_ROW) {
        return "it could not be read: " + PrefsError(db);
    }
    const std::string first(run.ColumnText(0));
    if (first == "ok" && run.Step() == SQLITE_DONE) {
        rc = SQLITE_OK;
        return {};
    }
    rc = SQLITE_CORRUPT;
    return "it is damaged: " + first;
}

int PreparePrefsStatements(sqlite3* db, PrefsStatements& statements) {
    const std::pair<sqlite::Statement*, std::string_view> all[] = {
        {&statements.get, "SELECT value FROM prefs WHERE key = ?1"},
        {&statements.put,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&statements.deleteKey, "DELETE FROM prefs WHERE key = ?1"},
        {&statements.deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : all) {
        if (const int rc = sqlite::Prepare(db, sql, *statement); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

int CreatePrefsTable(sqlite3* db, std::string& error) {
    // `value` has no declared type, so SQLite keeps each value as it was written: integer or text.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kPrefsApplicationId) +
        ";"
        "PRAGMA user_version = " +
        std::to_string(kPrefsLayoutVersion) +
        ";"
        "COMMIT;";
    return PrefsExec(db, sql, error);
}

// Checks that the open database is a store of ours, or still empty (`empty` is then set).
// Empty when fine, else the problem; every problem found here means a bad file.
std::string PrefsCheckLayout(sqlite3* db, bool& empty) {
    int objects = 0;
    int applicationId = 0;
    int layoutVersion = 0;
    if (PrefsQueryInt(db, "SELECT count(*) FROM sqlite_master", objects) != SQLITE_OK ||
        PrefsQueryInt(db, "PRAGMA application_id", applicationId) != SQLITE_OK ||
        PrefsQueryInt(db, "PRAGMA user_version", layoutVersion) != SQLITE_OK) {
        return "its layout could not be read: " + PrefsError(db);
    }
    empty = objects == 0 && applicationId == 0 && layoutVersion == 0;
    if (empty) {
        return {};
    }
    if (applicationId != kPrefsApplicationId) {
        return "it is a database of another program";
    }
    if (layoutVersion != kPrefsLayoutVersion) {
        return "it has an unknown layout version " + std::to_string(layoutVersion);
    }
    return {};
}

// Why the system will not let this process use the write-ahead log or the index that SQLite
// keeps beside the store file, when they are there; empty when it may.
std::string PrefsCompanionProblem(const std::string& path) {
    constexpr std::pair<const char*, const char*> kCompanions[] = {{"-wal", "write-ahead log"},
                                                                   {"-shm", "index"}};
    for (const auto& [suffix, what] : kCompanions) {
        const std::string companion = path + suffix;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(companion, ec))) {
            continue;
        }
        if (!fs::is_regular_file(companion, ec)) {
            return std::string("its ") + what + " " + companion + " is not a file";
        }
        if (::access(companion.c_str(), R_OK | W_OK) != 0) {
            return std::string("its ") + what + " " + companion +
                   " may not be read and written: " + std::strerror(errno);
        }
    }
    return {};
}

// Why the system will not let this process use an existing store file and the journals it needs
// beside it; empty when it may (or when there is no file yet).
std::string PrefsAccessProblem(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        if (::access(path.c_str(), R_OK | W_OK) != 0) {
            return std::string("it may not be read and written: ") + std::strerror(errno);
        }
        fs::path folder = fs::path(path).parent_path();
        if (folder.empty()) {
            folder = ".";
        }
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            return std::string("its folder may not be written: ") + std::strerror(errno);
        }
    }
    return PrefsCompanionProblem(path);
}

// A URI that opens the file alone, read-only: SQLite then neither reads a write-ahead log beside
// it nor writes anything.
std::string PrefsImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Empty when the open database passes the check and is a store of ours or still empty.
std::string PrefsCheckOpenFile(sqlite3* db, int& rc, bool& empty) {
    if (std::string damage = PrefsQuickCheck(db, rc); !damage.empty()) {
        return damage;
    }
    std::string problem = PrefsCheckLayout(db, empty);
    if (!problem.empty()) {
        rc = SQLITE_NOTADB;
    }
    return problem;
}

// Whether the file, read on its own without the log beside it, is a sound store of ours that
// holds something.
bool PrefsFileAloneIsSound(const std::string& path) {
    int rc = SQLITE_OK;
    std::string error;
    sqlite::Connection db = sqlite::OpenConnection(
        PrefsImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, rc,
        error);
    bool empty = false;
    if (!db || !PrefsCheckOpenFile(db.get(), rc, empty).empty() || empty) {
        return false;
    }
    PrefsStatements statements;
    return PreparePrefsStatements(db.get(), statements) == SQLITE_OK;
}

bool PrefsJournalHasContent(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

void MovePrefsSidecar(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) {
        return;
    }
    fs::rename(from, to, ec);
    if (ec) {
        fs::remove(from, ec);
    }
}

}  // namespace

PrefsOpenResult OpenPrefsFile(const std::string& path, int busyWaitMs) {
    std::error_code ec;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            PrefsOpenResult result =
                PrefsOpenFailure("its folder could not be created: " + ec.message(), false);
            result.forNow = false;
            return result;
        }
    }
    // A folder (or anything else but a file) where the store should be holds no store.
    if (fs::exists(fs::symlink_status(path, ec)) && !fs::is_regular_file(path, ec)) {
        return PrefsOpenFailure("it is not a file", true);
    }
    if (std::string denied = PrefsAccessProblem(path); !denied.empty()) {
        PrefsOpenResult result = PrefsOpenFailure(std::move(denied), false);
        result.accessDenied = true;
        result.forNow = false;
        return result;
    }

    PrefsOpenResult result;
    int rc = SQLITE_OK;
    std::string error;
    result.connection.db = sqlite::OpenConnection(path, kPrefsOpenFlags, rc, error);
    if (!result.connection.db) {
        return PrefsOpenFailure("it could not be opened: " + error, PrefsCodeMeansBadFile(rc));
    }
    sqlite3* db = result.connection.db.get();
    sqlite3_busy_timeout(db, busyWaitMs);
    // Closing the last connection copies the write-ahead log into the file. Until the two are
    // known to make a store of ours, that must not happen: a log that is not the file's own would
    // overwrite it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A refusal closes the connection without copying the log into the file, and tells a bad log
    // beside a sound file from a bad file.
    auto refuse = [&result, &path](std::string problem, bool bad) {
        result.connection.statements = {};
        result.connection.db.reset();
        if (bad && PrefsJournalHasContent(path) && PrefsFileAloneIsSound(path)) {
            PrefsOpenResult journal = PrefsOpenFailure(std::move(problem), false);
            journal.journalIsBad = true;
            journal.forNow = false;
            return journal;
        }
        return PrefsOpenFailure(std::move(problem), bad);
    };

    // Only read until the file is known to be ours: a foreign file is moved aside unchanged.
    bool empty = false;
    if (std::string problem = PrefsCheckOpenFile(db, rc, empty); !problem.empty()) {
        return refuse(std::move(problem), PrefsCodeMeansBadFile(rc));
    }
    // Preparing reads the table's form and writes nothing.
    if (!empty && PreparePrefsStatements(db, result.connection.statements) != SQLITE_OK) {
        return refuse("its table is not as expected: " + PrefsError(db), true);
    }
    // With a write-ahead log and a full sync, every commit is on disk when it returns, and a
    // crash in the middle of one leaves the previous state.
    rc = PrefsExec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", error);
    if (rc == SQLITE_OK && empty) {
        rc = CreatePrefsTable(db, error);
        if (rc == SQLITE_OK &&
            PreparePrefsStatements(db, result.connection.statements) != SQLITE_OK) {
            return refuse("its table is not as expected: " + PrefsError(db), true);
        }
    }
    if (rc != SQLITE_OK) {
        return refuse("it could not be set up: " + error, PrefsCodeMeansBadFile(rc));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, kPrefsBusyTimeoutMs);
    return result;
}

std::optional<std::string> MovePrefsFileAside(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return std::nullopt;
    }
    for (int n = 1; n <= kPrefsMaxAsideFiles; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) {
            continue;
        }
        fs::rename(path, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // Left behind, the old journals would be played into the fresh file.
        for (const char* suffix : {"-wal", "-journal", "-shm"}) {
            MovePrefsSidecar(path + suffix, aside + suffix);
        }
        return aside;
    }
    error = "too many files were moved aside already";
    return std::nullopt;
}

std::optional<std::string> MovePrefsJournalAside(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::string journal = path + "-wal";
    for (int n = 1; n <= kPrefsMaxAsideFiles; ++n) {
        std::string aside = journal + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) {
            continue;
        }
        fs::rename(journal, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // The index describes the log that went; SQLite builds a new one.
        fs::remove(path + "-shm", ec);
        return aside;
    }
    error = "too many files were moved aside already";
    return std::nullopt;
}

PrefsConnection ReadPrefsFileIntoMemory(const std::string& path, bool& copied) {
    copied = false;
    // First with the file's write-ahead log, then the file alone.
    for (const bool alone : {false, true}) {
        int rc = SQLITE_OK;
        std::string error;
        const int flags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (alone ? SQLITE_OPEN_URI : 0);
        sqlite::Connection db =
            sqlite::OpenConnection(alone ? PrefsImmutableUri(path) : path, flags, rc, error);
        if (!db) {
            continue;
        }
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        bool empty = false;
        if (!PrefsCheckOpenFile(db.get(), rc, empty).empty() || empty) {
            continue;
        }
        PrefsConnection memory = CopyPrefsIntoMemory(db.get(), copied);
        if (copied) {
            return memory;
        }
    }
    return OpenPrefsInMemory();
}

bool PrefsCodeMeansLocked(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

PrefsConnection OpenPrefsInMemory() {
    PrefsConnection connection;
    int rc = SQLITE_OK;
    std::string error;
    connection.db = sqlite::OpenConnection(":memory:", kPrefsOpenFlags, rc, error);
    if (connection.db && CreatePrefsTable(connection.db.get(), error) == SQLITE_OK) {
        PreparePrefsStatements(connection.db.get(), connection.statements);
    }
    return connection;
}

PrefsConnection CopyPrefsIntoMemory(sqlite3* source, bool& copied) {
    copied = false;
    PrefsConnection memory;
    int rc = SQLITE_OK;
    std::string error;
    memory.db = sqlite::OpenConnection(":memory:", kPrefsOpenFlags, rc, error);
    if (memory.db && source != nullptr) {
        if (sqlite3_backup* backup = sqlite3_backup_init(memory.db.get(), "main", source, "main")) {
            const int stepped = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            copied = stepped == SQLITE_DONE && finished == SQLITE_OK;
        }
    }
    // A copy that stopped half-way is not trusted.
    if (!copied || PreparePrefsStatements(memory.db.get(), memory.statements) != SQLITE_OK) {
        copied = false;
        return OpenPrefsInMemory();
    }
    return memory;
}

}  // namespace engine
