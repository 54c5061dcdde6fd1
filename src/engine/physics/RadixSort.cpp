#include "engine/physics/detail/RadixSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>

namespace engine {

namespace {
// Below this many a comparison sort is as quick (a pass over 256 counts costs what sorting a
// few dozen numbers does).
constexpr size_t kRadixSortAtLeast = 64;
}  // namespace

void RadixSort(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
    if (keys.size() < kRadixSortAtLeast) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    uint64_t used = 0;
    for (uint64_t key : keys) {
        used |= key;
    }
    const int bytes = (64 - std::countl_zero(used) + 7) / 8;
    scratch.resize(keys.size());
    for (int byte = 0; byte < bytes; ++byte) {
        const int shift = 8 * byte;
        std::array<size_t, 256> counts{};
        for (uint64_t key : keys) {
            ++counts[(key >> shift) & 0xff];
        }
        size_t at = 0;
        for (size_t& count : counts) {
            at += std::exchange(count, at);
        }
        for (uint64_t key : keys) {
            scratch[counts[(key >> shift) & 0xff]++] = key;
        }
        keys.swap(scratch);
    }
}

}  // namespace engine
