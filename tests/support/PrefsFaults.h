#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {
class PrefStore;
}

namespace testing_support {

// A SQLite file layer around the system's, made the default for as long as it lives: every
// database SQLite opens meanwhile (the preference store's file and its write-ahead log) goes
// through it. It counts the writes and syncs of those files and can make one of them fail: the
// process is killed just before it (or half-way through a write), or, as on a full disk, that
// write and every later one are refused.
class PrefsFaults {
  public:
    enum class Fault {
        None,
        KillBefore,   // SIGKILL just before the operation
        KillHalfWay,  // a write: its first half reaches the file, then SIGKILL; a sync: as above
        RefuseAsDiskFull,  // the write and every later one return SQLITE_FULL
    };

    PrefsFaults();
    PrefsFaults(const PrefsFaults&) = delete;
    PrefsFaults& operator=(const PrefsFaults&) = delete;
    ~PrefsFaults();

    // The `operation`-th write or sync from now on (1 is the next one) meets `fault`; the counts
    // start again from 0.
    void Arm(int operation, Fault fault);

    int writes() const { return writes_; }
    int syncs() const { return syncs_; }

    struct File;  // a file of the layer; public only for the table of its operations

  private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags);
    // True when the operation may go on; kills the process or says the disk is full otherwise.
    bool Pass(bool isWrite, int& rc, const std::function<void()>& halfWay);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* system_ = nullptr;
    int writes_ = 0;
    int syncs_ = 0;
    int armedAt_ = 0;  // operations counted since Arm; 0: nothing armed
    Fault fault_ = Fault::None;
    bool diskFull_ = false;
};

enum class KilledRun { Killed, Finished, Failed };

// Runs `work` in a forked child whose `operation`-th write or sync of a SQLite file meets `fault`
// (KillBefore or KillHalfWay). Killed when the fault was reached, Finished when the work ended
// first, Failed when the child ended any other way or a test assertion failed in it. The child
// ends with _exit, running no destructor of what it inherited.
KilledRun RunKilledAt(int operation, PrefsFaults::Fault fault, const std::function<void()>& work);

// A store file in a fresh folder of its own, named after the running test; the folder is gone
// when the object is.
class PrefsTestFile {
  public:
    PrefsTestFile();
    PrefsTestFile(const PrefsTestFile&) = delete;
    PrefsTestFile& operator=(const PrefsTestFile&) = delete;
    ~PrefsTestFile();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Some keys of a store and their values.
using PrefsState = std::map<std::string, std::int32_t>;

// Kills `work` at each write and sync in turn, just before it and half-way through a write, and
// reopens the store file at `path` after each kill: it must hold the state before the work or
// the state after it, never a mix, and once a kill has left the state after, every later one
// must too. `prepare` lays out the file before each run (the folder of `path` starts empty);
// `state` reads the keys that matter from the reopened store. Reports through gtest.
void ExpectAllOrNothingAtEveryKill(const std::filesystem::path& path,
                                   const std::function<void()>& prepare,
                                   const std::function<void()>& work,
                                   const std::function<PrefsState(const engine::PrefStore&)>& state,
                                   const PrefsState& before, const PrefsState& after);

}  // namespace testing_support
