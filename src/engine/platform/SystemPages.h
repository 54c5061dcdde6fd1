#pragma once

#include <cstddef>

namespace engine {

// Hands the whole pages inside [begin, begin + bytes) back to the system while the memory stays
// allocated: they read as zeros afterwards and cost a fresh page each when written again. Freeing a
// large block does the same for all of its pages at once, about a microsecond a page; this lets a
// caller spread that over frames. Returns the bytes of whole pages released (0 where the system
// cannot take pages back: in the browser, memory never shrinks).
size_t ReleaseSystemPages(void* begin, size_t bytes);

}  // namespace engine
