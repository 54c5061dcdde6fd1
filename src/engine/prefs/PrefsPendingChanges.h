#pragma once

// What a store changed in memory while its file could not be opened. Used by PrefStore only.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsFile.h"

namespace engine {

// The keys written or deleted since the store lost its file, and whether it deleted everything.
// Once the file opens, only these are written into it, with the values the store holds by then:
// the file's other values stay as they are, so a store that could read little or nothing of the
// file never writes a blank or stale copy over it.
class PrefsPendingChanges {
  public:
    void Changed(std::string_view key) { keys_.emplace(key); }
    void DeletedAll() {
        deletedAll_ = true;
        keys_.clear();
    }
    bool empty() const { return !deletedAll_ && keys_.empty(); }

    // Writes the changes into `file`, reading each key's value from `memory`, in one transaction;
    // returns SQLite's code (SQLITE_OK once committed). Nothing is written when it fails.
    int WriteInto(const PrefsConnection& file, const PrefsConnection& memory) const;

  private:
    std::set<std::string, std::less<>> keys_;
    bool deletedAll_ = false;
};

}  // namespace engine
