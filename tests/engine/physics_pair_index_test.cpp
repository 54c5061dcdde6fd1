#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/detail/PairIndex.h"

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

// A growth writes the table to come, then moves pairs into it, a few slots an operation and a
// larger share with each AdvanceGrowth; meanwhile every Set, Find and Erase must see the pairs of
// both tables. Against a std::unordered_map through growths of 64 to 131,072 slots, with phases
// that mostly add, mostly erase and add again (some faster than a growth is made ready), room
// asked for while a growth goes on, and AdvanceGrowth now and then: every operation checks the
// pair it touched and a random one, and the whole table is compared each time a growth changes
// phase and every 997 operations.
TEST(PhysicsPairIndex, MatchesAnUnorderedMapWhileGrowthsMovePairs) {
    struct Phase {
        int operations;
        int setPercent;    // the rest erase
        uint32_t ids;      // pairs among ids 0..ids-1
        int advanceEvery;  // operations between AdvanceGrowth calls, 0: none
    };
    const Phase phases[] = {{12000, 85, 200, 0}, {8000, 20, 200, 300},  {16000, 75, 300, 150},
                            {6000, 50, 300, 0},  {12000, 90, 400, 700}, {20000, 60, 400, 40}};
    std::mt19937 rng(2026);
    PairIndex index;
    std::unordered_map<uint64_t, uint32_t> expected;
    auto keyOf = [](uint32_t lo, uint32_t hi) { return (uint64_t{lo} << 32) | hi; };
    auto expectedOf = [&](uint32_t lo, uint32_t hi) {
        auto it = expected.find(keyOf(lo, hi));
        return it == expected.end() ? PairIndex::kMissing : int64_t{it->second};
    };
    uint32_t maxId = 0;
    auto compareAll = [&](const char* when, int step) {
        ASSERT_EQ(index.size(), expected.size()) << when << " at " << step;
        for (uint32_t lo = 0; lo < maxId; ++lo) {
            for (uint32_t hi = lo + 1; hi < maxId; ++hi) {
                ASSERT_EQ(index.Find(lo, hi), expectedOf(lo, hi))
                    << lo << "," << hi << " " << when << " at " << step;
            }
        }
    };
    enum Stage { kIdle, kPreparing, kMigrating };
    auto stageOf = [&] {
        return index.migrating() ? kMigrating : index.preparing() ? kPreparing : kIdle;
    };
    int setsWhileMoving = 0;
    int erasesWhileMoving = 0;
    int erasesOfMissingWhileMoving = 0;
    int operationsWhilePreparing = 0;
    int advancesWhileMoving = 0;
    int migrations = 0;
    int step = 0;
    for (const Phase& phase : phases) {
        maxId = phase.ids;
        std::uniform_int_distribution<uint32_t> id(0, phase.ids - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        for (int i = 0; i < phase.operations; ++i, ++step) {
            uint32_t lo = id(rng);
            uint32_t hi = id(rng);
            if (lo == hi) {
                continue;
            }
            if (lo > hi) {
                std::swap(lo, hi);
            }
            const Stage before = stageOf();
            if (percent(rng) < phase.setPercent) {
                const auto entry = static_cast<uint32_t>(step);
                index.Set(lo, hi, entry);
                expected[keyOf(lo, hi)] = entry;
                setsWhileMoving += before == kMigrating ? 1 : 0;
            } else {
                const bool present = expected.erase(keyOf(lo, hi)) != 0;
                index.Erase(lo, hi);
                erasesWhileMoving += before == kMigrating && present ? 1 : 0;
                erasesOfMissingWhileMoving += before == kMigrating && !present ? 1 : 0;
            }
            operationsWhilePreparing += before == kPreparing ? 1 : 0;
            if (phase.advanceEvery != 0 && i % phase.advanceEvery == 0) {
                advancesWhileMoving += index.migrating() ? 1 : 0;
                index.AdvanceGrowth();
            }
            // Room asked for now and then, also while a growth is going on.
            if (step % 7919 == 5000) {
                index.Reserve(expected.size() * 3);
            }
            ASSERT_EQ(index.Find(lo, hi), expectedOf(lo, hi)) << lo << "," << hi << " at " << step;
            const uint32_t a = id(rng);
            const uint32_t b = id(rng);
            if (a < b) {
                ASSERT_EQ(index.Find(a, b), expectedOf(a, b)) << a << "," << b << " at " << step;
            }
            ASSERT_EQ(index.size(), expected.size()) << "at " << step;
            ASSERT_GE(index.capacity(), index.size()) << "at " << step;
            const Stage after = stageOf();
            if (after != before) {
                migrations += after == kMigrating ? 1 : 0;
                compareAll(after == kMigrating   ? "as pairs began to move"
                           : after == kPreparing ? "as a table began to be made"
                                                 : "as a growth ended",
                           step);
            } else if (step % 997 == 0) {
                compareAll(after == kIdle ? "between growths" : "during a growth", step);
            }
        }
    }
    // The run went through what it is for.
    EXPECT_GE(migrations, 6);
    EXPECT_GT(setsWhileMoving, 1000);
    EXPECT_GT(erasesWhileMoving, 100);
    EXPECT_GT(erasesOfMissingWhileMoving, 10);
    EXPECT_GT(operationsWhilePreparing, 1000);
    EXPECT_GT(advancesWhileMoving, 10);
}

// Room asked for is made as a growth is: its table written, then the pairs moved, in bounded
// shares; a second request while that goes on is kept for when it is over.
TEST(PhysicsPairIndex, RoomAskedForIsMadeReadyInShares) {
    PairIndex index;
    for (uint32_t i = 0; i < 1000; ++i) {
        index.Set(i, i + 1, i);
    }
    while (index.preparing() || index.migrating()) {
        index.AdvanceGrowth();
    }
    index.Reserve(5000);
    EXPECT_GE(index.capacity(), 5000u);
    EXPECT_TRUE(index.preparing()) << "its table is written a share at a time";
    index.Reserve(40000);
    EXPECT_LT(index.capacity(), 40000u) << "kept for when this growth is over";
    // 16,384 slots to write and the 4,096 of the table there is to move, 2,048 a call.
    int calls = 0;
    while (index.preparing() || index.migrating()) {
        for (uint32_t i = 0; i < 1000; ++i) {
            ASSERT_EQ(index.Find(i, i + 1), int64_t{i}) << "after " << calls << " calls";
        }
        if (index.capacity() >= 40000u) {
            break;
        }
        index.AdvanceGrowth();
        ++calls;
    }
    EXPECT_EQ(calls, 10);
    EXPECT_GE(index.capacity(), 40000u);
    EXPECT_TRUE(index.preparing()) << "the room asked for second";
    for (uint32_t i = 0; i < 1000; ++i) {
        index.Set(i, i + 2, 5000 + i);
    }
    EXPECT_EQ(index.size(), 2000u);
    for (uint32_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(index.Find(i, i + 1), int64_t{i});
        EXPECT_EQ(index.Find(i, i + 2), int64_t{5000 + i});
    }
    EXPECT_EQ(index.Find(0, 3), PairIndex::kMissing);
}

// A burst of new pairs that fills the table to half before the next one is ready makes it
// ready at once: no pair is lost and the table never fills past half.
TEST(PhysicsPairIndex, ABurstFasterThanAGrowthIsMadeReadyGrowsAtOnce) {
    PairIndex index;
    for (uint32_t i = 0; i < 20000; ++i) {
        index.Set(i, i + 1, i);
        ASSERT_LE(index.size(), index.capacity());
    }
    for (uint32_t i = 0; i < 20000; ++i) {
        ASSERT_EQ(index.Find(i, i + 1), int64_t{i});
    }
    EXPECT_EQ(index.Find(1, 3), PairIndex::kMissing);
}
}  // namespace
}  // namespace engine
