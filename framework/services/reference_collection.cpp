/*
 * Fills, drains and reports on the free queue of one pooled class. The queue and its add or remove
 * counter change together under mLock, while constructors and destructors run outside it.
 * Discarded objects therefore leave the lock's scope still alive, in a local vector or in the one
 * returned to the caller.
 */
#include "framework/services/detail/reference_collection.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "framework/core/framework_exception.h"

namespace Framework {

void ReferenceCollection::Add(std::int32_t count) {
  // Built outside the lock: a constructor may itself use the pool.
  for (std::int32_t i = 0; i < count; ++i) {
    std::shared_ptr<IReference> reference = Create();
    std::lock_guard lock(mLock);
    mAddReferenceCount.Add(1);
    mReferences.Push(std::move(reference));
  }
}

void ReferenceCollection::Remove(std::int32_t count) {
  std::vector<std::shared_ptr<IReference>> removed;  // destroyed after the lock is released
  std::lock_guard lock(mLock);
  // A negative count must become 0 before the cast, or -1 would turn into a huge size and drain
  // the queue. Asking for 5 with 3 free removes 3.
  auto wanted = static_cast<std::size_t>(std::max<std::int32_t>(count, 0));
  std::size_t n = std::min(wanted, mReferences.Size());
  mRemoveReferenceCount.Add(static_cast<std::int32_t>(n));
  removed.reserve(n);
  for (std::size_t i = 0; i < n; ++i) removed.push_back(mReferences.Pop());
}

std::vector<std::shared_ptr<IReference>> ReferenceCollection::RemoveAll() {
  std::lock_guard lock(mLock);
  mRemoveReferenceCount.Add(static_cast<std::int32_t>(mReferences.Size()));
  return mReferences.TakeAll();
}

ReferencePoolInfo ReferenceCollection::Info() const {
  std::int32_t unused;
  {
    std::lock_guard lock(mLock);
    unused = static_cast<std::int32_t>(mReferences.Size());
  }
  const std::int32_t acquired = mAcquireReferenceCount.Get();
  const std::int32_t released = mReleaseReferenceCount.Get();
  // Unsigned subtraction stays right after a counter wraps: acquired -2147483648 minus released
  // 2147483647 gives 1, where signed arithmetic would overflow.
  const auto inUse = static_cast<std::int32_t>(static_cast<std::uint32_t>(acquired) -
                                               static_cast<std::uint32_t>(released));
  return ReferencePoolInfo(mReferenceType, unused, inUse, acquired, released,
                           mAddReferenceCount.Get(), mRemoveReferenceCount.Get());
}

std::shared_ptr<IReference> ReferenceCollection::Create() const {
  const std::string& name = mReferenceType.FullName();
  if (!mReferenceType.CanCreate()) {
    throw FrameworkException("Reference type '" + name +
                             "' cannot be constructed without arguments.");
  }
  // The cast gives null for a class that does not implement IReference, so such a type is refused
  // here even with the strict check off.
  auto reference = std::dynamic_pointer_cast<IReference>(mReferenceType.CreateInstance());
  if (!reference) throw FrameworkException("Reference type '" + name + "' is invalid.");
  return reference;
}

void ReferenceCollection::ThrowReleased() {
  throw FrameworkException("The reference has been released.");
}

}  // namespace Framework
