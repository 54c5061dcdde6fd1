#pragma once

// Keeps a save to one store at a time. Used by PrefStore only.

#include <string>

namespace engine {

// An advisory lock (flock) on a file beside the save, path + ".lock", held for as long as the claim
// lives, by this process or any other. The lock file stays when the claim ends: removing it would
// let a second store lock a new file while the first still holds the old one.
//
// Move-only; ends the claim when destroyed.
class PrefsFileClaim {
  public:
    enum class Outcome {
        Held,           // this store has the save to itself
        HeldElsewhere,  // another store (another copy of the game) has it
        Unavailable,    // no lock file can be had here; the save is used without a claim
    };

    // Creates the save's folders when missing, then tries the lock once, without waiting.
    static PrefsFileClaim Take(const std::string& path);

    PrefsFileClaim() = default;
    PrefsFileClaim(PrefsFileClaim&& other) noexcept;
    PrefsFileClaim& operator=(PrefsFileClaim&& other) noexcept;
    PrefsFileClaim(const PrefsFileClaim&) = delete;
    PrefsFileClaim& operator=(const PrefsFileClaim&) = delete;
    ~PrefsFileClaim();

    Outcome outcome() const { return outcome_; }

  private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
};

}  // namespace engine
