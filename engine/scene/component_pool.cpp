/*
 * Hands out component memory in 16-byte size steps, each group reusing its freed blocks before
 * carving new ones from its current chunk. One mutex guards all groups. Deallocate finds the group
 * from the byte count alone, so callers must pass the same count they gave Allocate.
 */
#include "engine/scene/component_pool.h"

#include <mutex>
#include <new>

namespace Engine {

namespace {

// Even the smallest block, 16 bytes, has room for the FreeBlock link written into it when it is
// freed.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestPooled = 256;
constexpr std::size_t kGroups = kLargestPooled / kStep;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::align_val_t kChunkAlignment{64};

struct FreeBlock {
  FreeBlock* next;
};

struct Group {
  FreeBlock* free = nullptr;
  unsigned char* cursor = nullptr;  // next unused byte of the newest chunk
  unsigned char* end = nullptr;
};

struct Pool {
  std::mutex mutex;
  Group groups[kGroups];
};

Pool& ThePool() {
  static Pool* sPool = new Pool();  // never destroyed: blocks may be freed during exit
  return *sPool;
}

std::size_t GroupOf(std::size_t bytes) {
  // For 40 bytes, (40 + 15) / 16 - 1 = 2, the group of 48-byte blocks.
  return (bytes + kStep - 1) / kStep - 1;
}

// Under AddressSanitizer every block comes from the general heap, where misuse is caught.
#if defined(__SANITIZE_ADDRESS__)
bool Pooled(std::size_t) {
  return false;
}
#else
bool Pooled(std::size_t bytes) {
  return bytes > 0 && bytes <= kLargestPooled;
}
#endif

}  // namespace

void* ComponentPool::Allocate(std::size_t bytes) {
  if (!Pooled(bytes)) return ::operator new(bytes);
  const std::size_t blockBytes = (GroupOf(bytes) + 1) * kStep;
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  Group& group = pool.groups[GroupOf(bytes)];
  if (FreeBlock* block = group.free) {
    group.free = block->next;
    return block;
  }
  // A 64 KiB chunk fits 1365 blocks of 48 bytes; the 16 bytes left over stay unused.
  if (group.cursor == nullptr || group.cursor + blockBytes > group.end) {
    group.cursor = static_cast<unsigned char*>(::operator new(kChunkBytes, kChunkAlignment));
    group.end = group.cursor + kChunkBytes;
  }
  void* block = group.cursor;
  group.cursor += blockBytes;
  return block;
}

void ComponentPool::Deallocate(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!Pooled(bytes)) {
    ::operator delete(block);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  Group& group = pool.groups[GroupOf(bytes)];
  group.free = new (block) FreeBlock{group.free};
}

}  // namespace Engine
