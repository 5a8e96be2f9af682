#pragma once
// Counts heap allocations made through operator new in the benchmark program, so that a
// benchmark can report allocations per iteration.

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

}  // namespace Bench
