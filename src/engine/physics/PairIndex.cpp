#include "engine/physics/detail/PairIndex.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/platform/SystemPages.h"

namespace engine {

namespace {
constexpr size_t kPairIndexFirstSize = 64;
// What each Set and Erase does of a growth going on: slots of the table to come written, or
// slots of the outgrown one moved. The table to come is made when the table is a quarter full;
// it must be in use before the table is half full. Moving four slots an operation empties the
// outgrown table (half full at most) before the new one, twice as large, is three eighths full.
constexpr size_t kPairIndexPrepareSlots = 4;
constexpr size_t kPairIndexMigrateSlots = 4;
// What AdvanceGrowth does: 32 KB of the table to come (eight pages), or as many slots moved.
constexpr size_t kPairIndexAdvanceSlots = 2048;
// An outgrown table this large or larger gives its pages back 64 KB with each AdvanceGrowth (a
// multiple of every page size, so the shares meet at page edges); a smaller one is freed at once.
constexpr size_t kPairIndexReleaseBytes = 64 * 1024;
}  // namespace

PairIndex::Table::Table(size_t slotCount) : size(slotCount) {
    if (slotCount != 0) {
        // Zeroed memory is a table of empty slots (kEmpty is 0); memory the allocator takes
        // fresh from the system is zero already and touched page by page as pairs come.
        slots.reset(static_cast<Slot*>(std::calloc(slotCount, sizeof(Slot))));
        if (!slots) {
            throw std::bad_alloc();
        }
    }
}

size_t PairIndex::Table::Home(uint64_t key) const {
    // Fibonacci hashing: the high bits of the product spread neighbouring ids well.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

size_t PairIndex::Table::SlotOf(uint64_t key) const {
    // A moved slot is neither the key nor empty: probes go on past it.
    const size_t mask = size - 1;
    size_t i = Home(key);
    while (slots[i].key != key && slots[i].key != kEmpty) {
        i = (i + 1) & mask;
    }
    return i;
}

size_t PairIndex::SlotsFor(size_t pairs, size_t atLeast) {
    size_t slots = atLeast;
    while (pairs * 2 > slots) {
        slots *= 2;
    }
    return slots;
}

int64_t PairIndex::Find(uint32_t lo, uint32_t hi) const {
    if (count_ == 0) {
        return kMissing;
    }
    const uint64_t key = KeyOf(lo, hi);
    const Slot& slot = table_[table_.SlotOf(key)];
    if (slot.key == key) {
        return static_cast<int64_t>(slot.entry);
    }
    if (oldLive_ != 0) {
        const Slot& outgrown = old_[old_.SlotOf(key)];
        if (outgrown.key == key) {
            return static_cast<int64_t>(outgrown.entry);
        }
    }
    return kMissing;
}

void PairIndex::Prefetch(uint32_t lo, uint32_t hi) const {
    const uint64_t key = KeyOf(lo, hi);
    if (table_.size != 0) {
        __builtin_prefetch(&table_[table_.Home(key)]);
    }
    if (oldLive_ != 0) {
        __builtin_prefetch(&old_[old_.Home(key)]);
    }
}

size_t PairIndex::capacity() const {
    return std::max(table_.size, next_.size) / 2;
}

void PairIndex::Set(uint32_t lo, uint32_t hi, uint32_t entry) {
    assert(lo < hi && "pairs are kept as (lower, higher)");
    // At most half full, so that probes stay short. (Before looking for the pair: a growth
    // puts the pairs there are into the outgrown table.)
    if ((count_ + 1) * 2 > table_.size) {
        GrowNow();
    } else if ((count_ + 1) * 4 > table_.size && !preparing() && !migrating()) {
        StartPreparing(table_.size * 2);
    }
    const uint64_t key = KeyOf(lo, hi);
    if (oldLive_ != 0) {
        Slot& outgrown = old_[old_.SlotOf(key)];
        if (outgrown.key == key) {
            outgrown.entry = entry;  // it moves with its slot
            Advance();
            return;
        }
    }
    Slot& slot = table_[table_.SlotOf(key)];
    if (slot.key == kEmpty) {
        slot.key = key;
        ++count_;
    }
    slot.entry = entry;
    Advance();
}

void PairIndex::Erase(uint32_t lo, uint32_t hi) {
    if (count_ == 0) {
        return;
    }
    const uint64_t key = KeyOf(lo, hi);
    if (oldLive_ != 0) {
        Slot& outgrown = old_[old_.SlotOf(key)];
        if (outgrown.key == key) {
            // Marked, not emptied: the pairs that probed past it must still be found.
            outgrown.key = kMoved;
            --oldLive_;
            --count_;
            Advance();
            return;
        }
    }
    const size_t mask = table_.size - 1;
    size_t hole = table_.SlotOf(key);
    if (table_[hole].key != key) {
        Advance();
        return;
    }
    // Backward shift: later entries of the same run move up into the hole, so that no probe
    // meets an empty slot before its key. (The new table has no moved slots: only the outgrown
    // one is marked.)
    for (size_t next = (hole + 1) & mask; table_[next].key != kEmpty; next = (next + 1) & mask) {
        const size_t home = table_.Home(table_[next].key);
        const bool staysPut =
            hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!staysPut) {
            table_[hole] = table_[next];
            hole = next;
        }
    }
    table_[hole].key = kEmpty;
    --count_;
    Advance();
}

void PairIndex::Reserve(size_t pairs) {
    if (pairs == 0) {
        return;
    }
    if (preparing() || migrating()) {
        // Once this growth is over.
        reserved_ = std::max(reserved_, pairs);
        return;
    }
    const size_t slots = SlotsFor(pairs, table_.size == 0 ? kPairIndexFirstSize : table_.size);
    if (slots != table_.size) {
        StartPreparing(slots);
    }
}

void PairIndex::AdvanceGrowth() {
    ReleaseRetired();
    if (preparing()) {
        Prepare(kPairIndexAdvanceSlots);
    } else if (migrating()) {
        Migrate(kPairIndexAdvanceSlots);
    }
}

void PairIndex::Advance() {
    if (preparing()) {
        Prepare(kPairIndexPrepareSlots);
    } else if (migrating()) {
        Migrate(kPairIndexMigrateSlots);
    }
}

void PairIndex::GrowNow() {
    if (migrating()) {
        // Only when growths come faster than the moves keep up with (a Set never does that).
        Migrate(old_.size);
    }
    if (!preparing()) {
        StartPreparing(table_.size == 0 ? kPairIndexFirstSize : table_.size * 2);
    }
    Prepare(next_.size);
}

void PairIndex::StartPreparing(size_t slots) {
    assert(!preparing() && !migrating());
    next_ = Table(slots);
    prepared_ = 0;
}

void PairIndex::Prepare(size_t slots) {
    const size_t end = std::min(next_.size, prepared_ + slots);
    for (size_t i = prepared_; i < end; ++i) {
        next_[i].key = kEmpty;  // zero already: the write maps the page
    }
    prepared_ = end;
    if (prepared_ == next_.size) {
        StartMigration();
    }
}

void PairIndex::StartMigration() {
    old_ = std::move(table_);
    table_ = std::move(next_);
    prepared_ = 0;
    oldNext_ = 0;
    oldLive_ = count_;
    Migrate(0);  // done at once when there is nothing to move
}

void PairIndex::Migrate(size_t slots) {
    if (!migrating()) {
        return;
    }
    const size_t end = std::min(old_.size, oldNext_ + slots);
    for (; oldNext_ < end && oldLive_ != 0; ++oldNext_) {
        Slot& slot = old_[oldNext_];
        if (slot.key == kEmpty || slot.key == kMoved) {
            continue;
        }
        // Never in the new table as well: a Set of a pair still here changes it here.
        table_[table_.SlotOf(slot.key)] = slot;
        slot.key = kMoved;
        --oldLive_;
    }
    if (oldLive_ == 0) {
        Retire(std::move(old_));
        oldNext_ = 0;
        // Room asked for meanwhile.
        if (reserved_ != 0) {
            Reserve(std::exchange(reserved_, 0));
        }
    }
}

void PairIndex::Retire(Table table) {
    if (table.size * sizeof(Slot) < kPairIndexReleaseBytes) {
        return;  // freed here: a small block goes back to the allocator's own free lists
    }
    retired_ = std::move(table);  // one outgrown before, if any, is freed now
    released_ = 0;
}

void PairIndex::ReleaseRetired() {
    if (retired_.size == 0) {
        return;
    }
    auto* const begin = reinterpret_cast<unsigned char*>(retired_.slots.get());
    const size_t bytes = retired_.size * sizeof(Slot);
    if (released_ < bytes) {
        // Up to the next 64 KB boundary of the address space.
        const auto at = reinterpret_cast<uintptr_t>(begin) + released_;
        const uintptr_t next = (at + kPairIndexReleaseBytes) & ~(kPairIndexReleaseBytes - 1);
        const size_t share = std::min<size_t>(next - at, bytes - released_);
        ReleaseSystemPages(begin + released_, share);
        released_ += share;
        return;
    }
    retired_ = Table();  // no pages left to give back: the free itself costs little
}

}  // namespace engine
