#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/detail/RadixSort.h"

namespace engine {
namespace {

// Lists short and long (around the length where it hands over to std::sort), numbers of a few
// bits (many equal) up to all 64, the list's storage swapped with the scratch an odd or even
// number of times: each comes out as std::sort leaves it.
TEST(PhysicsRadixSort, SortsAsStdSortDoes) {
    std::mt19937_64 rng(5);
    for (const size_t size : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{1000}}) {
        for (const int bits : {1, 8, 9, 17, 33, 64}) {
            SCOPED_TRACE(testing::Message() << size << " numbers of " << bits << " bits");
            const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
            std::vector<uint64_t> keys(size);
            for (uint64_t& key : keys) {
                key = rng() & mask;
            }
            std::vector<uint64_t> expected = keys;
            std::sort(expected.begin(), expected.end());
            std::vector<uint64_t> scratch{42};
            RadixSort(keys, scratch);
            EXPECT_EQ(keys, expected);
        }
    }
}

}  // namespace
}  // namespace engine
