/*
 * Replaces the global operator new and delete for the whole program, so that each allocation
 * through these forms raises one atomic counter before malloc supplies the block.
 */
#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> sAllocations{0};

void* Allocate(std::size_t size) {
  // Relaxed order is enough: only the total matters, and it orders no other memory.
  sAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
}  // namespace

namespace Bench {
std::uint64_t AllocationCount() { return sAllocations.load(std::memory_order_relaxed); }
}  // namespace Bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
