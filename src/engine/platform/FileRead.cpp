/*
 * Opens a path, checks through the descriptor that it is a regular file within the limit, then
 * reads until the system reports the end. The measured size only sets the first buffer, so a file
 * that changes length meanwhile is still read to its real end. Refusals after the opening leave
 * the byte buffer empty and put a sentence fragment in the error text, which is untouched on
 * success. A separate query by path words the same refusal without opening anything.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Closes the descriptor when the read ends, whichever way.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor number a second time, perhaps after the system had
    // given it to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : nullptr;
    return kind != nullptr ? std::string("is ") + kind + ", not a regular file"
                           : "is not a regular file";
}

std::string TooLong(size_t maxBytes) {
    return "is longer than the limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes,
                     std::string& error) {
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        error = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = NotRegular(status.st_mode);
        return false;
    }
    // The negative test comes first because the cast would turn such a size into a huge number.
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > maxBytes) {
        error = TooLong(maxBytes);
        return false;
    }
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    for (;;) {
        // A full buffer must grow before the next read: asking for zero bytes returns 0, which
        // would pass for the end of the file.
        if (done == bytes.size()) {
            // The file may have grown since it was measured: read on, within the limit.
            if (bytes.size() >= maxBytes + 1) {
                bytes.clear();
                error = TooLong(maxBytes);
                return false;
            }
            // The one byte beyond the limit tells a file of exactly maxBytes from a longer one. A
            // 100-byte file gets 4096 here, reads 0 more and is cut back to 100.
            bytes.resize(std::min(maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        // A signal interrupted the read before any byte arrived, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            bytes.clear();
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    if (done > maxBytes) {
        bytes.clear();
        error = TooLong(maxBytes);
        return false;
    }
    bytes.resize(done);
    return true;
}

std::string WhyNotRegularFile(const std::string& path) {
    struct stat status {};
    // Any failure of stat gives the empty answer, not just a missing file; links are followed to
    // their target.
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return NotRegular(status.st_mode);
}

}  // namespace engine
