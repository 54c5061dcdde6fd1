#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Capacity for at least that many elements, with every page of it written already: memory fresh
// from the system costs far more the first time it is written (the system maps and clears it
// page by page) than what is done with it, so a list made ready ahead of a busy frame is written
// through then, not during that frame. Grows by half at least, so that room asked for one more
// at a time costs no copy each time.
template <class T>
void ReserveWritten(std::vector<T>& list, size_t elements) {
    if (list.capacity() >= elements) {
        return;
    }
    const size_t size = list.size();
    const size_t capacity = list.capacity();
    list.resize(elements > capacity + capacity / 2 ? elements : capacity + capacity / 2);
    list.resize(size);
}

}  // namespace engine
