#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Sorts the numbers in rising order, a byte at a time from the lowest (a stable counting sort per
// byte), over only as many bytes as the largest of them uses; scratch is used as the second
// buffer. A comparison sort of a list in no particular order mispredicts about every second
// comparison, which this does not; short lists go to std::sort.
void RadixSort(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch);

}  // namespace engine
