#pragma once
// A snapshot of one class's pool: its counters at the moment it was taken.

#include <cstdint>

#include "engine/core/type_info.h"

namespace Framework {

class ReferencePoolInfo {
 public:
  ReferencePoolInfo(const Engine::TypeInfo& type, std::int32_t unusedReferenceCount,
                    std::int32_t usingReferenceCount, std::int32_t acquireReferenceCount,
                    std::int32_t releaseReferenceCount, std::int32_t addReferenceCount,
                    std::int32_t removeReferenceCount)
      : mType(&type),
        mUnusedReferenceCount(unusedReferenceCount),
        mUsingReferenceCount(usingReferenceCount),
        mAcquireReferenceCount(acquireReferenceCount),
        mReleaseReferenceCount(releaseReferenceCount),
        mAddReferenceCount(addReferenceCount),
        mRemoveReferenceCount(removeReferenceCount) {}

  const Engine::TypeInfo& Type() const { return *mType; }
  // Free objects: released and not yet handed out again.
  std::int32_t UnusedReferenceCount() const { return mUnusedReferenceCount; }
  // Handed out and not yet given back.
  std::int32_t UsingReferenceCount() const { return mUsingReferenceCount; }
  std::int32_t AcquireReferenceCount() const { return mAcquireReferenceCount; }
  std::int32_t ReleaseReferenceCount() const { return mReleaseReferenceCount; }
  // Objects the pool has constructed.
  std::int32_t AddReferenceCount() const { return mAddReferenceCount; }
  // Free objects the pool has discarded.
  std::int32_t RemoveReferenceCount() const { return mRemoveReferenceCount; }

 private:
  const Engine::TypeInfo* mType;
  std::int32_t mUnusedReferenceCount;
  std::int32_t mUsingReferenceCount;
  std::int32_t mAcquireReferenceCount;
  std::int32_t mReleaseReferenceCount;
  std::int32_t mAddReferenceCount;
  std::int32_t mRemoveReferenceCount;
};

}  // namespace Framework
