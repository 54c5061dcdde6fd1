/*
 * Replays the recorded changes into the file inside one transaction. For each key the value is
 * read from the memory connection and put into the file, or the key is deleted there when memory
 * lacks it. The first result other than SQLITE_OK stops the work and is returned after a rollback.
 */
#include "engine/prefs/PrefsPendingChanges.h"

namespace engine {

namespace {

int StepOnce(sqlite3_stmt* statement) {
    const int rc = statement != nullptr ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (statement != nullptr) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes the value `memory` holds under `key` into `file`, or deletes the key there when memory has
// none.
int WritePendingKey(const PrefsConnection& file, const PrefsConnection& memory,
                    const std::string& key) {
    sqlite3_stmt* get = memory.statements.get.get();
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int found = sqlite3_step(get);
    int rc = SQLITE_OK;
    if (found == SQLITE_ROW) {
        sqlite3_stmt* put = file.statements.put.get();
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Copies the value with its SQLite type; get is reset only afterwards, because the reset
        // ends the row that owns the value.
        sqlite3_bind_value(put, 2, sqlite3_column_value(get, 0));
        rc = StepOnce(put);
    } else if (found == SQLITE_DONE) {
        sqlite3_stmt* deleteKey = file.statements.deleteKey.get();
        sqlite3_bind_text(deleteKey, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        rc = StepOnce(deleteKey);
    } else {
        rc = found;
    }
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
    return rc;
}

}  // namespace

int PrefsPendingChanges::WriteInto(const PrefsConnection& file,
                                   const PrefsConnection& memory) const {
    sqlite3* db = file.db.get();
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Comes before the keys, since those recorded after a delete-all must survive it.
    if (rc == SQLITE_OK && deletedAll_) {
        rc = StepOnce(file.statements.deleteAll.get());
    }
    for (auto key = keys_.begin(); rc == SQLITE_OK && key != keys_.end(); ++key) {
        rc = WritePendingKey(file, memory, *key);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // SQLite ends the transaction itself on some errors; autocommit is 0 only while one is still
    // open.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

}  // namespace engine
