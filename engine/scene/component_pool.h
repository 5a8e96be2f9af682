#pragma once
// Memory for components. A frame pass calls components one after another, so AddComponent
// takes them from pooled chunks, where those made one after another sit side by side, instead of
// strewn between their objects and transforms on the general heap. Chunks are aligned to cache
// lines and blocks come in multiples of 16 bytes, so a small component with its reference counts
// fills exactly one 64-byte line.
//
// Blocks are grouped by size in steps of 16 bytes up to 256; each group carves 64 KiB chunks in
// order and keeps freed blocks on a list for reuse. Chunks live for the whole run, as pools do.
// Larger requests, and every request in an AddressSanitizer build, go to the general heap. Any
// thread may free a block.

#include <cstddef>

namespace Engine {

class ComponentPool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Deallocate(void* block, std::size_t bytes) noexcept;
};

// The allocator AddComponent hands to std::allocate_shared, so that a component and its
// reference counts come from the pool in one block.
template <class T>
class ComponentAllocator {
 public:
  using value_type = T;

  ComponentAllocator() = default;
  template <class U>
  ComponentAllocator(const ComponentAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(ComponentPool::Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept {
    ComponentPool::Deallocate(block, count * sizeof(T));
  }

  template <class U>
  bool operator==(const ComponentAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Engine
