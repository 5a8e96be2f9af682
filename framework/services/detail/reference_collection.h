#pragma once
// The pool of one class (internal to ReferencePool): its queue of free objects under a lock of its
// own, and its counters. Acquire and Release are inline: they are the pool's steady path. The
// objects in use are not counted apart: they are the acquires less the releases.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/type_info.h"
#include "framework/services/detail/biased_lock.h"
#include "framework/services/detail/pool_counter.h"
#include "framework/services/detail/reference_queue.h"
#include "framework/services/i_reference.h"
#include "framework/services/reference_pool_info.h"

namespace Framework {

class ReferenceCollection {
 public:
  explicit ReferenceCollection(const Engine::TypeInfo& referenceType)
      : mReferenceType(referenceType) {}

  ReferenceCollection(const ReferenceCollection&) = delete;
  ReferenceCollection& operator=(const ReferenceCollection&) = delete;

  const Engine::TypeInfo& ReferenceType() const { return mReferenceType; }

  // Set when ClearAll forgets the collection; caches that hold it look it up anew.
  bool IsRetired() const { return mRetired.load(std::memory_order_relaxed); }
  void Retire() { mRetired.store(true, std::memory_order_relaxed); }

  // The free object released longest ago, or a new one when none is free.
  std::shared_ptr<IReference> Acquire() {
    std::shared_ptr<IReference> reference = TakeOldest();
    if (!reference) [[unlikely]] {
      reference = Create();
      mAddReferenceCount.Add(1);
    }
    mAcquireReferenceCount.Add(1);
    return reference;
  }

  // Clears the object and queues it; with `strict`, refuses an object that is already free.
  void Release(std::shared_ptr<IReference>&& reference, bool strict) {
    // Cleared before the double-release test, so a second release still clears the object.
    reference->Clear();
    {
      std::lock_guard lock(mLock);
      if (strict && mReferences.Contains(reference.get())) ThrowReleased();
      mReferences.Push(std::move(reference));
    }
    mReleaseReferenceCount.Add(1);
  }

  void Add(std::int32_t count);
  void Remove(std::int32_t count);
  // Empties the queue. The objects go to the caller, who drops them once it holds no pool lock:
  // their destructors may use the pool.
  std::vector<std::shared_ptr<IReference>> RemoveAll();

  ReferencePoolInfo Info() const;

 private:
  std::shared_ptr<IReference> TakeOldest() {
    std::lock_guard lock(mLock);
    if (mReferences.Empty()) return nullptr;
    return mReferences.Pop();
  }

  std::shared_ptr<IReference> Create() const;
  [[noreturn]] static void ThrowReleased();

  const Engine::TypeInfo& mReferenceType;
  std::atomic<bool> mRetired{false};
  mutable BiasedLock mLock;
  ReferenceQueue mReferences;
  PoolCounter mAcquireReferenceCount;
  PoolCounter mReleaseReferenceCount;
  PoolCounter mAddReferenceCount;
  PoolCounter mRemoveReferenceCount;
};

}  // namespace Framework
