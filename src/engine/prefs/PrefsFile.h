#pragma once

// Opening, checking and recovering the preference store's SQLite file. Used by PrefStore only.

#include <optional>
#include <string>

#include "engine/prefs/SqliteHandle.h"

namespace engine {

// The statements a store keeps for its whole life.
struct PrefsStatements {
    sqlite::Statement get;        // ?1 key -> value
    sqlite::Statement put;        // ?1 key, ?2 value
    sqlite::Statement deleteKey;  // ?1 key
    sqlite::Statement deleteAll;
};

// Declared after the connection, the statements are finalized before it closes.
struct PrefsConnection {
    sqlite::Connection db;
    PrefsStatements statements;
};

struct PrefsOpenResult {
    PrefsConnection connection;
    std::string problem;     // empty when the store is open and ready
    bool fileIsBad = false;  // the file itself is unusable, as opposed to its place or a lock
};

// Opens the store file, creating it and its folders when missing, and checks that it is an
// undamaged store of ours.
PrefsOpenResult OpenPrefsFile(const std::string& path);

// Renames a bad store file (and its journal files) to path + ".corrupt-<n>" with the first free n.
// Returns the new name; nullopt with an empty `error` when there was no file to move.
std::optional<std::string> MovePrefsFileAside(const std::string& path, std::string& error);

// A fresh store that lives in memory.
PrefsConnection OpenPrefsInMemory();

// An in-memory copy of the store behind `source`; `copied` tells whether its content came along
// (if not, the copy starts empty).
PrefsConnection CopyPrefsIntoMemory(sqlite3* source, bool& copied);

}  // namespace engine
