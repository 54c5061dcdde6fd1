#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "engine/physics/PairIndex.h"

namespace engine {
namespace {

TEST(PhysicsPairIndex, FindsWhatWasSetAndNothingElse) {
    PairIndex index;
    EXPECT_EQ(index.Find(1, 2), PairIndex::kMissing);
    index.Set(1, 2, 7);
    index.Set(0, 5, 3);
    EXPECT_EQ(index.Find(1, 2), 7);
    EXPECT_EQ(index.Find(0, 5), 3);
    EXPECT_EQ(index.Find(2, 1), PairIndex::kMissing) << "pairs are kept as (lower, higher)";
    index.Set(1, 2, 9);  // moved to another entry
    EXPECT_EQ(index.Find(1, 2), 9);
    EXPECT_EQ(index.size(), 2u);
    index.Erase(1, 2);
    index.Erase(1, 2);  // gone already: nothing happens
    EXPECT_EQ(index.Find(1, 2), PairIndex::kMissing);
    EXPECT_EQ(index.Find(0, 5), 3);
    EXPECT_EQ(index.size(), 1u);
}

// Against a std::map under random sets and erases, through several growths: an erase must never
// hide an entry that probed past the erased one.
TEST(PhysicsPairIndex, MatchesAMapUnderRandomSetsAndErases) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<uint32_t> id(0, 60);
    std::uniform_int_distribution<int> action(0, 2);
    PairIndex index;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> expected;
    for (uint32_t step = 0; step < 20000; ++step) {
        uint32_t a = id(rng);
        uint32_t b = id(rng);
        if (a == b) {
            continue;
        }
        if (a > b) {
            std::swap(a, b);
        }
        if (action(rng) == 0) {
            index.Erase(a, b);
            expected.erase({a, b});
        } else {
            index.Set(a, b, step);
            expected[{a, b}] = step;
        }
        // Room made ahead moves every entry to a larger table.
        if (step % 3000 == 1) {
            index.Reserve(step / 8);
        }
        if (step % 500 == 0) {
            ASSERT_EQ(index.size(), expected.size()) << "step " << step;
            for (uint32_t lo = 0; lo <= 60; ++lo) {
                for (uint32_t hi = lo + 1; hi <= 60; ++hi) {
                    auto it = expected.find({lo, hi});
                    ASSERT_EQ(index.Find(lo, hi),
                              it == expected.end() ? PairIndex::kMissing : int64_t{it->second})
                        << lo << "," << hi << " at step " << step;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
