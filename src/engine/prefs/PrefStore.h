#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

// The persistent preference store: 32-bit signed ints and strings under case-sensitive string keys,
// kept in one SQLite table. Every write is committed to disk before it returns, so progress
// survives the game being killed or the phone losing power at any moment. Writes that belong
// together (a purchase's gold, stock and owned count) go in one Transaction: they reach the file
// all together, with one sync, or not at all.
//
// A key holds one value of one type. Writing a key replaces its value and its type; reading a key
// as the other type (an int key read as a string, or the reverse) returns the reader's default.
// Writing the value a key already holds does not touch the file.
//
// Nothing here throws or crashes the game: a store file that is shown to be bad is moved aside
// and a fresh one started, and when no file can be used at all the progress is kept in memory for
// the run. A file the system does not let the game use (or whose write-ahead log or index it may
// not use) is left as it is, and what can be read of it is played from memory. A file that
// another program keeps locked past a short wait sends the writes to memory until a later write
// finds it free again (or the store closes). A sound file that cannot be opened at all at the
// start (an exclusive lock, a full disk) is played from what can be read of it, and once a later
// write finds it open, that run's changes alone are written into it. Each such event writes one
// line to the log, which must outlive the store; so does a write that replaces a value of the
// other type.
//
// One store at a time has a file: a second one opened on it, here or in another process (another
// copy of the game), is refused it, with one line; it plays from what it reads of the file and
// writes nothing there. Triggers in a file never run.
//
// Move-only; a moved-from store may only be destroyed or assigned to.
class PrefStore {
    struct Impl;

  public:
    // Writes made while a transaction is open are seen at once by every read of the store but
    // reach the file only at Commit, all of them in one SQLite transaction; a transaction that
    // ends without Commit takes them back, in the file and in memory alike. Begin within an open
    // transaction starts an inner one: its Commit keeps its writes for the outer one to commit,
    // and without Commit only its own writes are taken back. A transaction ends before its store
    // and inner ones before outer ones (scoped objects give both).
    class Transaction {
      public:
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        // Ends the transaction keeping its writes. A second call does nothing.
        void Commit();

      private:
        friend class PrefStore;
        Transaction(Impl* impl, std::uint64_t serial) : impl_(impl), serial_(serial) {}

        Impl* impl_;  // null once the transaction has ended
        std::uint64_t serial_;
    };

    // Opens (or creates, with its folders) the store file at `path`.
    static PrefStore Open(const std::string& path, Log& log);
    // A store that lives only as long as this object.
    static PrefStore InMemory();

    PrefStore(PrefStore&& other) noexcept;
    PrefStore& operator=(PrefStore&& other) noexcept;
    ~PrefStore();

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    void SetInt(std::string_view key, std::int32_t value);

    // An absent key reads as the empty string.
    std::string GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of either type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    [[nodiscard]] Transaction Begin();

    // False for an in-memory store, including one that replaced a file that could not be used.
    bool IsPersistent() const;

  private:
    explicit PrefStore(std::unique_ptr<Impl> impl);
    void Close() noexcept;

    std::unique_ptr<Impl> impl_;
};

// Where the game keeps its store: $XDG_DATA_HOME/hedgerow/prefs.db, or
// $HOME/.local/share/hedgerow/prefs.db when XDG_DATA_HOME is unset or not an absolute path.
// Without either, a relative "hedgerow/prefs.db". Folders are created by PrefStore::Open.
std::string DefaultPrefsPath();

}  // namespace engine
