#pragma once

// Sums of the stored progress. The store keeps 32-bit signed numbers, so a sum that would pass
// the largest of them stops there instead of wrapping round to a negative number, and gold never
// goes below 0.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline constexpr std::int32_t kProgressMost = std::numeric_limits<std::int32_t>::max();

// Gold plus a change (a battle's gold, a gift, minus a price), kept within 0 and the largest
// number the store holds.
inline constexpr std::int32_t GoldPlus(std::int32_t gold, std::int64_t change) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{gold} + change, 0, kProgressMost));
}

// A count (the battle's gold, a shown total) plus one, held at the largest number.
inline constexpr std::int32_t CountPlusOne(std::int32_t count) {
    return count < kProgressMost ? count + 1 : count;
}

}  // namespace game
