/*
 * Rounds a byte range inward to whole pages and gives those to madvise.
 */
#include "engine/platform/SystemPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace engine {

size_t ReleaseSystemPages(void* begin, size_t bytes) {
    static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(begin);
    // With 4096-byte pages, 10000 bytes from 5000 narrow to 8192 up to 12288: one page.
    const uintptr_t first = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + bytes) & ~(page - 1);
    if (end <= first) {
        return 0;
    }
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) != 0) {
        return 0;
    }
    return end - first;
}

}  // namespace engine
