#include "engine/physics/PairIndex.h"

namespace engine {

namespace {
constexpr size_t kPairIndexFirstSize = 64;
}  // namespace

size_t PairIndex::Home(uint64_t key) const {
    // Fibonacci hashing: the high bits of the product spread neighbouring ids well.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

size_t PairIndex::SlotOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    while (slots_[i].key != key && slots_[i].key != kEmpty) {
        i = (i + 1) & mask;
    }
    return i;
}

int64_t PairIndex::Find(uint32_t lo, uint32_t hi) const {
    if (count_ == 0) {
        return kMissing;
    }
    const Slot& slot = slots_[SlotOf(KeyOf(lo, hi))];
    return slot.key == kEmpty ? kMissing : static_cast<int64_t>(slot.entry);
}

void PairIndex::Set(uint32_t lo, uint32_t hi, uint32_t entry) {
    // At most half full, so that probes stay short.
    if ((count_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const uint64_t key = KeyOf(lo, hi);
    Slot& slot = slots_[SlotOf(key)];
    if (slot.key == kEmpty) {
        slot.key = key;
        ++count_;
    }
    slot.entry = entry;
}

void PairIndex::Erase(uint32_t lo, uint32_t hi) {
    if (count_ == 0) {
        return;
    }
    const size_t mask = slots_.size() - 1;
    size_t hole = SlotOf(KeyOf(lo, hi));
    if (slots_[hole].key == kEmpty) {
        return;
    }
    // Backward shift: later entries of the same run move up into the hole, so that no probe
    // meets an empty slot before its key.
    for (size_t next = (hole + 1) & mask; slots_[next].key != kEmpty; next = (next + 1) & mask) {
        const size_t home = Home(slots_[next].key);
        const bool staysPut =
            hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!staysPut) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole].key = kEmpty;
    --count_;
}

void PairIndex::Grow() {
    Rehash(slots_.empty() ? kPairIndexFirstSize : slots_.size() * 2);
}

void PairIndex::Reserve(size_t pairs) {
    if (pairs == 0) {
        return;
    }
    size_t slots = slots_.empty() ? kPairIndexFirstSize : slots_.size();
    while (pairs * 2 > slots) {
        slots *= 2;
    }
    if (slots != slots_.size()) {
        Rehash(slots);
    }
}

void PairIndex::Rehash(size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    for (const Slot& slot : old) {
        if (slot.key != kEmpty) {
            slots_[SlotOf(slot.key)] = slot;
        }
    }
}

}  // namespace engine
