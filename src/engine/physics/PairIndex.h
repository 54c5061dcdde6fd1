#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where each candidate pair of proxies sits in a list: a hash table on the pair (open addressing,
// linear probing), so that finding a pair costs the same however many partners a proxy has.
// Its storage is kept when entries go: it only allocates when it holds more pairs than ever
// before.
class PairIndex {
  public:
    static constexpr int64_t kMissing = -1;

    // The entry of the pair (lo < hi), or kMissing.
    int64_t Find(uint32_t lo, uint32_t hi) const;
    // Adds the pair, or moves it to a new entry.
    void Set(uint32_t lo, uint32_t hi, uint32_t entry);
    void Erase(uint32_t lo, uint32_t hi);
    size_t size() const { return count_; }
    // Room for that many pairs without growing (a burst of new pairs then rehashes nothing).
    void Reserve(size_t pairs);

  private:
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    struct Slot {
        uint64_t key = kEmpty;
        uint32_t entry = 0;
    };
    static uint64_t KeyOf(uint32_t lo, uint32_t hi) { return (uint64_t{lo} << 32) | hi; }
    size_t Home(uint64_t key) const;
    // The slot holding the key, or the empty slot where it would go.
    size_t SlotOf(uint64_t key) const;
    void Grow();
    void Rehash(size_t slots);

    std::vector<Slot> slots_;  // a power of two long, or empty
    size_t count_ = 0;
};

}  // namespace engine
