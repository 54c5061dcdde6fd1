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
// Growing costs no big frame. Memory fresh from the system costs far more the first time it is
// written (the system maps and clears it page by page) than the probing itself, so the larger
// table is made once the table is a quarter full and its pages are written a few slots with each
// Set and Erase and a larger share with each AdvanceGrowth (once a frame), before it takes any
// pair. Then the full table is kept, read-only, beside the new one, and each operation (and each
// AdvanceGrowth) moves a few of its slots into it (a moved slot is marked, so that lookups still
// probe past it) until none is left; meanwhile a pair is in exactly one of the two and lookups
// search both. Only a burst of new pairs that fills the table to half before the next one is
// ready writes the rest of it at once. The outgrown table goes back to the system a share of its
// pages with each AdvanceGrowth, not all at once when its last pair has moved (a large one would
// cost a tenth of a millisecond in that frame).
class PairIndex {
  public:
    static constexpr int64_t kMissing = -1;

    // The entry of the pair (lo < hi), or kMissing.
    int64_t Find(uint32_t lo, uint32_t hi) const;
    // Asks the processor to fetch the slot where the pair's look starts. Pairs come to a table
    // much larger than the nearest caches in no order, so each look waits for memory; fetches
    // asked for a few pairs ahead wait together.
    void Prefetch(uint32_t lo, uint32_t hi) const;
    // Adds the pair, or moves it to a new entry.
    void Set(uint32_t lo, uint32_t hi, uint32_t entry);
    void Erase(uint32_t lo, uint32_t hi);
    size_t size() const { return count_; }
    // Room for that many pairs: the table to come is made ready as a growth is.
    void Reserve(size_t pairs);
    // A frame's share of a growth going on: writes pages of the table to come, or moves pairs
    // from the one outgrown, and gives back pages of a table outgrown before.
    void AdvanceGrowth();

    // Pairs it holds before another growth starts.
    size_t capacity() const;
    // Whether the table to come is being written, not yet in use.
    bool preparing() const { return next_.size != 0; }
    // Whether pairs are still moving from the table outgrown.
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
    // The smallest table, at least that large, that keeps that many pairs at most half full.
    static size_t SlotsFor(size_t pairs, size_t atLeast);
    // Makes the table to come (larger still if room was asked for meanwhile).
    void StartPreparing(size_t slots);
    // Writes the next slots of the table to come; once all are, it takes over.
    void Prepare(size_t slots);
    void StartMigration();
    // Moves the next slots of the outgrown table.
    void Migrate(size_t slots);
    // Room for one more pair now, whatever it costs.
    void GrowNow();
    // Keeps an outgrown table whose pairs have all moved until its pages are given back.
    void Retire(Table table);
    void ReleaseRetired();
    // An operation's share of a growth.
    void Advance();

    Table table_;
    Table next_;           // the table to come while its pages are written
    size_t prepared_ = 0;  // its slots written so far
    Table old_;            // the outgrown table while its pairs move
    size_t oldNext_ = 0;   // its first slot not yet moved
    size_t oldLive_ = 0;   // pairs still in it
    size_t count_ = 0;     // in both
    size_t reserved_ = 0;  // room asked for while a growth was going on
    Table retired_;        // emptied, its pages going back to the system
    size_t released_ = 0;  // its bytes given back so far
};

}  // namespace engine
