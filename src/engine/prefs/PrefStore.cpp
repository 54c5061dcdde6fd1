#include "engine/prefs/PrefStore.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SqliteHandle.h"

namespace engine {

struct PrefStore::Impl {
    PrefsConnection connection;
    std::string path;    // empty for a store that never had a file
    Log* log = nullptr;  // for the line written when a file stops taking writes
    bool persistent = false;

    // Runs one write; on a file that refuses it, moves the store into memory and writes there.
    template <class BindValues>
    void Write(sqlite::Statement PrefsStatements::*statement, BindValues bindValues);
    void MoveToMemory(std::string_view reason);

    std::optional<std::int32_t> FindInt(std::string_view key) const;
    bool HoldsText(std::string_view key, std::string_view text) const;
};

namespace {

// Runs a kept write statement once; returns an empty text on success, else SQLite's message.
template <class BindValues>
std::string RunPrefsWrite(sqlite3* db, sqlite3_stmt* statement, const BindValues& bindValues) {
    sqlite::StatementRun run(statement);
    bindValues(run);
    if (run.Step() == SQLITE_DONE) {
        return {};
    }
    std::string error = db != nullptr ? sqlite3_errmsg(db) : "no database";
    return error.empty() ? std::string("unknown error") : error;
}

}  // namespace

template <class BindValues>
void PrefStore::Impl::Write(sqlite::Statement PrefsStatements::*statement, BindValues bindValues) {
    std::string error =
        RunPrefsWrite(connection.db.get(), (connection.statements.*statement).get(), bindValues);
    if (error.empty() || !persistent) {
        return;
    }
    MoveToMemory(error);
    RunPrefsWrite(connection.db.get(), (connection.statements.*statement).get(), bindValues);
}

void PrefStore::Impl::MoveToMemory(std::string_view reason) {
    bool copied = false;
    PrefsConnection memory = CopyPrefsIntoMemory(connection.db.get(), copied);
    connection = std::move(memory);
    persistent = false;
    if (log != nullptr) {
        log->Write("Preferences could not be saved to " + path + " (" + std::string(reason) +
                   "); " +
                   (copied ? "progress is kept in memory for this run"
                           : "starting over with preferences kept in memory for this run"));
    }
}

std::optional<std::int32_t> PrefStore::Impl::FindInt(std::string_view key) const {
    sqlite::StatementRun run(connection.statements.get.get());
    run.Bind(1, key);
    if (run.Step() != SQLITE_ROW || run.ColumnType(0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    // Only SetInt writes integers; a wider one can only come from outside the game.
    const std::int64_t value = run.ColumnInt(0);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

bool PrefStore::Impl::HoldsText(std::string_view key, std::string_view text) const {
    sqlite::StatementRun run(connection.statements.get.get());
    run.Bind(1, key);
    return run.Step() == SQLITE_ROW && run.ColumnType(0) == SQLITE_TEXT &&
           run.ColumnText(0) == text;
}

PrefStore::PrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PrefStore::PrefStore(PrefStore&& other) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&& other) noexcept = default;
PrefStore::~PrefStore() = default;

PrefStore PrefStore::Open(const std::string& path, Log& log) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->log = &log;

    PrefsOpenResult opened = OpenPrefsFile(path);
    if (opened.problem.empty()) {
        impl->connection = std::move(opened.connection);
        impl->persistent = true;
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

    log.Write("Preferences file " + path + " could not be used (" + problem +
              "); progress is kept in memory for this run");
    impl->connection = OpenPrefsInMemory();
    return PrefStore(std::move(impl));
}

PrefStore PrefStore::InMemory() {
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
    return std::string(run.ColumnText(0));
}

bool PrefStore::HasKey(std::string_view key) const {
    sqlite::StatementRun run(impl_->connection.statements.get.get());
    run.Bind(1, key);
    return run.Step() == SQLITE_ROW;
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
    if (impl_->FindInt(key) == value) {
        return;
    }
    impl_->Write(&PrefsStatements::put, [key, value](sqlite::StatementRun& run) {
        run.Bind(1, key);
        run.Bind(2, std::int64_t{value});
    });
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    if (impl_->HoldsText(key, value)) {
        return;
    }
    impl_->Write(&PrefsStatements::put, [key, value](sqlite::StatementRun& run) {
        run.Bind(1, key);
        run.Bind(2, value);
    });
}

void PrefStore::DeleteKey(std::string_view key) {
    if (!HasKey(key)) {
        return;
    }
    impl_->Write(&PrefsStatements::deleteKey,
                 [key](sqlite::StatementRun& run) { run.Bind(1, key); });
}

void PrefStore::DeleteAll() {
    impl_->Write(&PrefsStatements::deleteAll, [](sqlite::StatementRun&) {});
}

bool PrefStore::IsPersistent() const {
    return impl_->persistent;
}

std::string DefaultPrefsPath() {
    namespace fs = std::filesystem;
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "hedgerow" / "prefs.db").string();
}

}  // namespace engine
