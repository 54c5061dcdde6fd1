#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {

// Where each candidate pair of proxies sits in a list: a hash table on the pair (open addressing,
// linear probing), so that finding a pair costs the same however many partners a proxy has.
// Its storage is kept when entries go: it only allocates when it holds more pairs than ever
// before.
//
// Growing never moves every pair in one call: the full table is kept, read-only, beside one twice
// its size, and each Set and Erase after that moves a few of its slots into the new one (a moved
// slot is marked, so that lookups still probe past it), until none is left; meanwhile a pair is
// in exactly one of the two and lookups search both. The new table comes zeroed from the
// allocator, so that its pages are touched as pairs reach them rather than all at once.
class PairIndex {
  public:
    static constexpr int64_t kMissing = -1;

    // The entry of the pair (lo < hi), or kMissing.
    int64_t Find(uint32_t lo, uint32_t hi) const;
    // Adds the pair, or moves it to a new entry.
    void Set(uint32_t lo, uint32_t hi, uint32_t entry);
    void Erase(uint32_t lo, uint32_t hi);
    size_t size() const { return count_; }
    // Pairs it holds before it grows again.
    size_t capacity() const { return table_.size / 2; }
    // Room for that many pairs without growing (a burst of new pairs then starts no growth).
    void Reserve(size_t pairs);
    // Whether a growth is still moving pairs from the table it outgrew.
    bool migrating() const { return old_.size != 0; }

  private:
    // No pair has either key: lo < hi.
    static constexpr uint64_t kEmpty = 0;
    static constexpr uint64_t kMoved = ~uint64_t{0};  // only in the outgrown table
    struct Slot {
        uint64_t key;
        uint32_t entry;
    };
    struct FreeSlots {
        void operator()(Slot* slots) const { std::free(slots); }
    };
    struct Table {
        std::unique_ptr<Slot[], FreeSlots> slots;
        size_t size = 0;  // a power of two, or 0

        explicit Table(size_t slotCount = 0);
        Table(Table&& other) noexcept
            : slots(std::move(other.slots)), size(std::exchange(other.size, 0)) {}
        Table& operator=(Table&& other) noexcept {
            slots = std::move(other.slots);
            size = std::exchange(other.size, 0);
            return *this;
        }
        size_t Home(uint64_t key) const;
        // The slot holding the key, or the empty slot where it would go.
        size_t SlotOf(uint64_t key) const;
        Slot& operator[](size_t i) { return slots[i]; }
        const Slot& operator[](size_t i) const { return slots[i]; }
    };
    static uint64_t KeyOf(uint32_t lo, uint32_t hi) { return (uint64_t{lo} << 32) | hi; }
    // The smallest table that keeps that many pairs at most half full.
    static size_t SlotsFor(size_t pairs, size_t atLeast);
    void StartGrowth(size_t slots);
    // Moves the next few slots of the outgrown table (all of them with `all`).
    void Migrate(bool all = false);

    Table table_;
    Table old_;            // the outgrown table while its pairs move
    size_t oldNext_ = 0;   // its first slot not yet moved
    size_t oldLive_ = 0;   // pairs still in it
    size_t count_ = 0;     // in both
    size_t reserved_ = 0;  // asked for while a growth was going on
};

}  // namespace engine
