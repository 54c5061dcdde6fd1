#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Growths move pairs a few slots an operation; meanwhile every Set, Find and Erase must see the
// pairs of both tables. Against a std::unordered_map through growths of 64 to 16,384 slots, with
// phases that mostly add, mostly erase and add again, and room asked for while pairs move: every
// operation checks the pair it touched and a random one, and the whole table is compared each
// time a growth starts or ends and every 997 operations.
TEST(PhysicsPairIndex, MatchesAnUnorderedMapWhileGrowthsMovePairs) {
    struct Phase {
        int operations;
        int setPercent;  // the rest erase
        uint32_t ids;    // pairs among ids 0..ids-1
    };
    const Phase phases[] = {
        {12000, 85, 200}, {8000, 20, 200}, {16000, 75, 300}, {6000, 50, 300}, {12000, 90, 400}};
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
    int setsWhileMoving = 0;
    int erasesWhileMoving = 0;
    int erasesOfMissingWhileMoving = 0;
    int growths = 0;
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
            const bool wasMoving = index.migrating();
            if (percent(rng) < phase.setPercent) {
                const auto entry = static_cast<uint32_t>(step);
                index.Set(lo, hi, entry);
                expected[keyOf(lo, hi)] = entry;
                setsWhileMoving += wasMoving ? 1 : 0;
            } else {
                const bool present = expected.erase(keyOf(lo, hi)) != 0;
                index.Erase(lo, hi);
                erasesWhileMoving += wasMoving && present ? 1 : 0;
                erasesOfMissingWhileMoving += wasMoving && !present ? 1 : 0;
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
            if (index.migrating() != wasMoving) {
                growths += index.migrating() ? 1 : 0;
                compareAll(index.migrating() ? "as a growth started" : "as a growth ended", step);
            } else if (step % 997 == 0) {
                compareAll(index.migrating() ? "while pairs move" : "between growths", step);
            }
        }
    }
    // The run went through what it is for.
    EXPECT_GE(growths, 6);
    EXPECT_GT(setsWhileMoving, 1000);
    EXPECT_GT(erasesWhileMoving, 100);
    EXPECT_GT(erasesOfMissingWhileMoving, 10);
}

// Room asked for ahead moves the pairs there are by the same few slots an operation, and a
// second request while they move is kept for when they are done.
TEST(PhysicsPairIndex, RoomAskedForIsMadeWithoutMovingEverythingAtOnce) {
    PairIndex index;
    for (uint32_t i = 0; i < 1000; ++i) {
        index.Set(i, i + 1, i);
    }
    ASSERT_FALSE(index.migrating());
    index.Reserve(5000);
    EXPECT_GE(index.capacity(), 5000u);
    EXPECT_TRUE(index.migrating()) << "the pairs wait in the outgrown table";
    index.Reserve(40000);
    EXPECT_LT(index.capacity(), 40000u) << "kept for when these pairs have moved";
    for (uint32_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(index.Find(i, i + 1), int64_t{i});
    }
    // Each Set moves a few slots: the thousand pairs have all moved well before a thousand more
    // come, and then the second request starts another growth.
    for (uint32_t i = 0; i < 1000; ++i) {
        index.Set(i, i + 2, 5000 + i);
    }
    EXPECT_GE(index.capacity(), 40000u);
    EXPECT_TRUE(index.migrating());
    EXPECT_EQ(index.size(), 2000u);
    for (uint32_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(index.Find(i, i + 1), int64_t{i});
        EXPECT_EQ(index.Find(i, i + 2), int64_t{5000 + i});
    }
    EXPECT_EQ(index.Find(0, 3), PairIndex::kMissing);
}
}  // namespace
}  // namespace engine
