/*
 * Takes an exclusive, non-blocking flock on a lock file beside the save and ties it to one
 * descriptor. A descriptor of 0 or more means the object holds the lock and must close it; a move
 * hands it over and leaves -1 behind, so it is closed once.
 */
#include "engine/prefs/PrefsFileClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

PrefsFileClaim PrefsFileClaim::Take(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
        // An error here ends nothing: the open below decides whether a lock file can be had.
        fs::create_directories(folder, ec);
    }
    PrefsFileClaim claim;
    // Read-only is enough for the lock, and works where another user made the file.
    claim.fd_ = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (claim.fd_ < 0) {
        return claim;
    }
    if (::flock(claim.fd_, LOCK_EX | LOCK_NB) == 0) {
        claim.outcome_ = Outcome::Held;
        return claim;
    }
    // Checked before close, which may overwrite errno.
    if (errno == EWOULDBLOCK) {
        claim.outcome_ = Outcome::HeldElsewhere;
    }
    ::close(claim.fd_);
    claim.fd_ = -1;
    return claim;
}

PrefsFileClaim::PrefsFileClaim(PrefsFileClaim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_) {}

PrefsFileClaim& PrefsFileClaim::operator=(PrefsFileClaim&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
    }
    return *this;
}

PrefsFileClaim::~PrefsFileClaim() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace engine
