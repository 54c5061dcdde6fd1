#pragma once

// Owning handles for SQLite connections and prepared statements. Used only inside src/engine/prefs.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Opens a connection; on failure returns an empty handle and sets `rc` and `error`.
inline Connection OpenConnection(const std::string& path, int flags, int& rc, std::string& error) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Connection db(raw);  // sqlite hands out a handle even when the open fails
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
        return {};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // A save holds data only: a trigger that another program put into it never runs on our writes.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    return db;
}

// Prepares a statement that is kept and reused; returns the SQLite result code.
inline int Prepare(sqlite3* db, std::string_view sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// One execution of a kept statement: binds, steps, reads columns, and on leaving scope resets the
// statement and drops its bindings, so bound text only has to live as long as this object.
// A null statement (one that failed to prepare) steps as a misuse and reads nothing.
class StatementRun {
  public:
    explicit StatementRun(sqlite3_stmt* statement) : statement_(statement) {}
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;
    ~StatementRun() {
        if (statement_ != nullptr) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }

    void Bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL instead of an empty text.
        const char* data = text.data() != nullptr ? text.data() : "";
        if (statement_ != nullptr) {
            sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
    }
    void Bind(int index, std::int64_t value) {
        if (statement_ != nullptr) {
            sqlite3_bind_int64(statement_, index, value);
        }
    }

    int Step() { return statement_ != nullptr ? sqlite3_step(statement_) : SQLITE_MISUSE; }

    int ColumnType(int column) const { return sqlite3_column_type(statement_, column); }
    std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string_view ColumnText(int column) const {
        const auto* text = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text),
                                                  static_cast<std::size_t>(size))
                               : std::string_view();
    }

  private:
    sqlite3_stmt* statement_;
};

}  // namespace engine::sqlite
