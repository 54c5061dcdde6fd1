/*
 * Puts a pass-through layer between SQLite and the system's file layer, and uses it to kill a
 * process at a chosen write or sync. Write and Sync ask Pass before they go on; the other file
 * calls are forwarded uncounted. RunKilledAt installs the layer in a forked child, so the parent
 * outlives the kill and keeps its own SQLite untouched. ExpectAllOrNothingAtEveryKill repeats such
 * runs with a rising operation number until the work finishes, and reopens the store after each
 * one.
 */
#include "support/PrefsFaults.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace testing_support {

// A file of the layer: SQLite's handle first, the system's file right behind it.
struct PrefsFaults::File {
    // Must stay the first member: SQLite knows the file only by a pointer to base, which Of casts
    // back to the whole File.
    sqlite3_file base;
    PrefsFaults* owner;
    sqlite3_file* real;

    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }
    static sqlite3_vfs* System(sqlite3_vfs* vfs) {
        return static_cast<PrefsFaults*>(vfs->pAppData)->system_;
    }

    static int Close(sqlite3_file* file) {
        sqlite3_file* real = Real(file);
        return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
    }
    static int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        sqlite3_file* real = Real(file);
        int rc = SQLITE_OK;
        // The lambda runs only for KillHalfWay, just before the kill, so its result can be
        // dropped: a 4096-byte write leaves its first 2048 bytes in the file.
        const bool pass = Of(file)->owner->Pass(
            true, rc, [&] { real->pMethods->xWrite(real, data, amount / 2, offset); });
        return pass ? real->pMethods->xWrite(real, data, amount, offset) : rc;
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        return Real(file)->pMethods->xTruncate(Real(file), size);
    }
    static int Sync(sqlite3_file* file, int flags) {
        int rc = SQLITE_OK;
        const bool pass = Of(file)->owner->Pass(false, rc, [] {});
        return pass ? Real(file)->pMethods->xSync(Real(file), flags) : rc;
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        return Real(file)->pMethods->xFileSize(Real(file), size);
    }
    static int Lock(sqlite3_file* file, int level) {
        return Real(file)->pMethods->xLock(Real(file), level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        return Real(file)->pMethods->xUnlock(Real(file), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* out) {
        return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg) {
        return Real(file)->pMethods->xFileControl(Real(file), op, arg);
    }
    static int SectorSize(sqlite3_file* file) {
        return Real(file)->pMethods->xSectorSize(Real(file));
    }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
    }
    static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
        return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    }
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
        return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
        return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
    }
};

namespace {

// Version 3, as the unix files of the system's layer: with shared memory and memory maps.
const sqlite3_io_methods kPrefsFaultsMethods = {
    3,
    PrefsFaults::File::Close,
    PrefsFaults::File::Read,
    PrefsFaults::File::Write,
    PrefsFaults::File::Truncate,
    PrefsFaults::File::Sync,
    PrefsFaults::File::FileSize,
    PrefsFaults::File::Lock,
    PrefsFaults::File::Unlock,
    PrefsFaults::File::CheckReservedLock,
    PrefsFaults::File::FileControl,
    PrefsFaults::File::SectorSize,
    PrefsFaults::File::DeviceCharacteristics,
    PrefsFaults::File::ShmMap,
    PrefsFaults::File::ShmLock,
    PrefsFaults::File::ShmBarrier,
    PrefsFaults::File::ShmUnmap,
    PrefsFaults::File::Fetch,
    PrefsFaults::File::Unfetch,
};

// SIGKILL cannot be caught, so no destructor, exit handler or SQLite clean-up runs, and the store
// file stays just as the last operation left it.
[[noreturn]] void KillThisProcess() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(125);  // not reached
}

}  // namespace

// SQLite allocates szOsFile bytes for the file; this splits them into the File and, right behind
// it at shim + 1, the space that the system's layer fills in.
int PrefsFaults::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                      int* outFlags) {
    auto* self = static_cast<PrefsFaults*>(vfs->pAppData);
    File* shim = File::Of(file);
    shim->base.pMethods = nullptr;
    shim->owner = self;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = self->system_->xOpen(self->system_, name, shim->real, flags, outFlags);
    // SQLite calls xClose after an open, even a failed one, when pMethods is set. Copying that
    // state from the system's file means Close runs exactly when the system has something to
    // close.
    if (shim->real->pMethods != nullptr) {
        shim->base.pMethods = &kPrefsFaultsMethods;
    }
    return rc;
}

PrefsFaults::PrefsFaults() {
    // Looked up before the layer is registered; afterwards the default would be the layer itself
    // and each forwarded call would recurse.
    system_ = sqlite3_vfs_find(nullptr);
    // Version 2 ends at xCurrentTimeInt64; the system-call members of version 3 are left null and
    // must not be announced.
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + system_->szOsFile;
    vfs_.mxPathname = system_->mxPathname;
    vfs_.zName = "hedgerow-prefs-faults";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) {
        return File::System(v)->xDelete(File::System(v), name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        return File::System(v)->xAccess(File::System(v), name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        return File::System(v)->xFullPathname(File::System(v), name, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) {
        return File::System(v)->xDlOpen(File::System(v), name);
    };
    vfs_.xDlError = [](sqlite3_vfs* v, int size, char* out) {
        File::System(v)->xDlError(File::System(v), size, out);
    };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* symbol) {
        return File::System(v)->xDlSym(File::System(v), handle, symbol);
    };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) {
        File::System(v)->xDlClose(File::System(v), handle);
    };
    vfs_.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
        return File::System(v)->xRandomness(File::System(v), size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* v, int micro) {
        return File::System(v)->xSleep(File::System(v), micro);
    };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
        return File::System(v)->xCurrentTime(File::System(v), out);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
        return File::System(v)->xGetLastError(File::System(v), size, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
        return File::System(v)->xCurrentTimeInt64(File::System(v), out);
    };
    // The 1 makes it the default. SQLite keeps this pointer instead of a copy, so the object must
    // stay at its address, which the deleted copy operations ensure.
    sqlite3_vfs_register(&vfs_, 1);
}

// Databases opened through the layer must be closed by now, since their files still point to this
// object.
PrefsFaults::~PrefsFaults() {
    sqlite3_vfs_unregister(&vfs_);
}

// Clearing diskFull_ lets writes through again after an earlier RefuseAsDiskFull.
void PrefsFaults::Arm(int operation, Fault fault) {
    writes_ = 0;
    syncs_ = 0;
    armedAt_ = operation;
    fault_ = fault;
    diskFull_ = false;
}

// Counts first and compares afterwards, so numbering starts at 1 over writes and syncs together:
// after Arm(3, ...) and two writes, a following sync makes 2 + 1 and meets the fault. rc is set
// only when the result is false.
bool PrefsFaults::Pass(bool isWrite, int& rc, const std::function<void()>& halfWay) {
    (isWrite ? writes_ : syncs_) += 1;
    // Tested ahead of the armed number, because that number matches just once while a full disk
    // must go on refusing writes.
    if (diskFull_ && isWrite) {
        rc = SQLITE_FULL;
        return false;
    }
    if (fault_ == Fault::None || armedAt_ != writes_ + syncs_) {
        return true;
    }
    switch (fault_) {
        case Fault::KillHalfWay:
            if (isWrite) {
                halfWay();
            }
            KillThisProcess();
        case Fault::KillBefore:
            KillThisProcess();
        case Fault::RefuseAsDiskFull:
            diskFull_ = true;
            if (!isWrite) {
                return true;  // the sync goes through; the next write is refused
            }
            rc = SQLITE_FULL;
            return false;
        case Fault::None:
            break;
    }
    return true;
}

PrefsTestFile::PrefsTestFile() {
    path_ = FreshFolderForThisTest("hedgerow-prefs-faults") / "prefs.db";
}

PrefsTestFile::~PrefsTestFile() {
    std::error_code ec;
    std::filesystem::remove_all(path_.parent_path(), ec);
}

// work has to open its store itself: a database opened before the fork would bypass the layer, and
// SQLite connections must not be carried across a fork.
KilledRun RunKilledAt(int operation, PrefsFaults::Fault fault, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child < 0) {
        return KilledRun::Failed;
    }
    if (child == 0) {
        {
            // The inner block ends the layer's life before _exit, which runs no destructors. Exit
            // code 3 carries a failed assertion to the parent, which would not see it otherwise.
            PrefsFaults faults;
            faults.Arm(operation, fault);
            work();
        }
        ::_exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return KilledRun::Failed;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return KilledRun::Killed;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KilledRun::Finished : KilledRun::Failed;
}

// For work with six writes and syncs, operations 1 to 6 are killed and run 7 finishes, which ends
// the inner loop; the whole series is then repeated half-way. A failed ASSERT returns from the
// function and drops the remaining runs.
void ExpectAllOrNothingAtEveryKill(const std::filesystem::path& path,
                                   const std::function<void()>& prepare,
                                   const std::function<void()>& work,
                                   const std::function<PrefsState(const engine::PrefStore&)>& state,
                                   const PrefsState& before, const PrefsState& after) {
    for (const PrefsFaults::Fault fault :
         {PrefsFaults::Fault::KillBefore, PrefsFaults::Fault::KillHalfWay}) {
        int kills = 0;
        int killsBefore = 0;
        bool sawAfter = false;
        for (int operation = 1;; ++operation) {
            SCOPED_TRACE("killed at operation " + std::to_string(operation) +
                         (fault == PrefsFaults::Fault::KillBefore ? " (before)" : " (half-way)"));
            // Takes the write-ahead log and its index along with the store, so nothing left by the
            // last kill reaches this run.
            std::filesystem::remove_all(path.parent_path());
            std::filesystem::create_directories(path.parent_path());
            prepare();
            const KilledRun run = RunKilledAt(operation, fault, work);
            ASSERT_NE(run, KilledRun::Failed);
            engine::Log log;
            log.SetEcho(false);
            engine::PrefStore reopened = engine::PrefStore::Open(path.string(), log);
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
            const PrefsState found = state(reopened);
            if (run == KilledRun::Finished) {
                EXPECT_EQ(found, after);
                break;
            }
            ++kills;
            // Before the commit is on disk the old state is expected, from then on the new one:
            // before, before, after, after passes, while before, after, before fails.
            if (found == before) {
                EXPECT_FALSE(sawAfter) << "a later kill lost what an earlier one kept";
                ++killsBefore;
            } else {
                ASSERT_EQ(found, after) << "neither the state before nor the state after";
                sawAfter = true;
            }
        }
        EXPECT_GE(killsBefore, 1) << "no kill came before the commit";
        // Guards against an empty pass: if the writes bypassed the layer, the first run would
        // finish with the right state and no kill at all.
        EXPECT_GE(kills, 3);
    }
}

}  // namespace testing_support
