/*
 * Replaces the global operator new and delete of the program it is linked into with versions over
 * malloc and free. The new forms here go through Allocate, which bumps one shared atomic counter;
 * the delete forms only free. The count is therefore of requests made, not of blocks alive, and a
 * test compares two readings of AllocationCount.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> sAllocations{0};

void* Allocate(std::size_t size) noexcept {
  sAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which AllocateOrThrow would take for a failure, so a size of 0 asks
  // for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

namespace ActionTest {

std::uint64_t AllocationCount() {
  return sAllocations.load(std::memory_order_relaxed);
}

}  // namespace ActionTest

void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
