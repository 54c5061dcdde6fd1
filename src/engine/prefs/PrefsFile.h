#pragma once

// Opening, checking and recovering the preference store's SQLite file. Used by PrefStore only.

#include <optional>
#include <string>

#include "engine/prefs/SqliteHandle.h"

namespace engine {

// How long a write waits out a commit of another copy of the game before it gives up: short
// enough not to stall a frame for long.
inline constexpr int kPrefsBusyTimeoutMs = 250;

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
    // The file alone is a sound store of ours; the write-ahead log beside it is what is wrong
    // (another database's, or damaged). The file has not been changed.
    bool journalIsBad = false;
    // The system does not let this process read or write the file, its folder, or the
    // write-ahead log and index beside it (one of those may be a folder). The file says nothing
    // against itself and is left where it is.
    bool accessDenied = false;
    // The file says nothing against itself but cannot be opened now (another program's lock, a
    // full disk, an I/O error): it may open later.
    bool forNow = false;
};

// Opens the store file, creating it and its folders when missing, and checks that it is an
// undamaged store of ours. Nothing is written to the file until it has passed the check: in
// particular a write-ahead log beside it is never played into it before then. A lock held by
// another connection is waited out for up to `busyWaitMs`.
PrefsOpenResult OpenPrefsFile(const std::string& path, int busyWaitMs = kPrefsBusyTimeoutMs);

// Renames the write-ahead log beside the store file (and its index) to path + "-wal.corrupt-<n>"
// with the first free n. Returns the new name, or nullopt with `error` set.
std::optional<std::string> MovePrefsJournalAside(const std::string& path, std::string& error);

// An in-memory copy of whatever a file the game may not write still lets it read; `copied` tells
// whether anything came along. The file is opened read-only and never changed.
PrefsConnection ReadPrefsFileIntoMemory(const std::string& path, bool& copied);

// True for the SQLite codes that say another connection holds the file for now.
bool PrefsCodeMeansLocked(int rc);

// Renames a bad store file (and its journal files) to path + ".corrupt-<n>" with the first free n.
// Returns the new name; nullopt with an empty `error` when there was no file to move.
std::optional<std::string> MovePrefsFileAside(const std::string& path, std::string& error);

// A fresh store that lives in memory.
PrefsConnection OpenPrefsInMemory();

// An in-memory copy of the store behind `source`; `copied` tells whether its content came along
// (if not, the copy starts empty).
PrefsConnection CopyPrefsIntoMemory(sqlite3* source, bool& copied);

}  // namespace engine
