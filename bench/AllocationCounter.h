#pragma once

#include <cstdint>

// Counts heap allocations made through operator new in the benchmark binary.
namespace bench {
uint64_t AllocationCount();
}
