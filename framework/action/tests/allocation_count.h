#pragma once
// Counts the heap allocations made through operator new in this test program, so that a test
// can say that a path allocates nothing.

#include <cstdint>

namespace ActionTest {

std::uint64_t AllocationCount();

}  // namespace ActionTest
