/*
 * Copies the six counters of one class's pool into a value that tests can compare in a single
 * EXPECT_EQ and that prints readably when the comparison fails.
 */
#pragma once
// The counters of one class's pool as one comparable value, for tests.

#include <cstdint>
#include <ostream>

#include "engine/core/type_info.h"
#include "framework/services/reference_pool.h"

// Fields default to zero, so an expected value needs to name only the counters that differ from
// zero.
struct PoolCounts {
  std::int32_t unused = 0;
  std::int32_t using_ = 0;
  std::int32_t acquired = 0;
  std::int32_t released = 0;
  std::int32_t added = 0;
  std::int32_t removed = 0;

  friend bool operator==(const PoolCounts&, const PoolCounts&) = default;
  friend std::ostream& operator<<(std::ostream& out, const PoolCounts& c) {
    return out << "{free " << c.unused << ", using " << c.using_ << ", acquired " << c.acquired
               << ", released " << c.released << ", added " << c.added << ", removed " << c.removed
               << "}";
  }
};

// All zeros when the class has no collection.
inline PoolCounts CountsOf(const Engine::TypeInfo& type) {
  for (const auto& info : Framework::ReferencePool::GetAllReferencePoolInfos()) {
    // Types are matched by address, not by name.
    if (&info.Type() != &type) continue;
    // The values are positional and must stay in the order of the PoolCounts fields.
    return {info.UnusedReferenceCount(),  info.UsingReferenceCount(), info.AcquireReferenceCount(),
            info.ReleaseReferenceCount(), info.AddReferenceCount(),   info.RemoveReferenceCount()};
  }
  return {};
}

template <class T>
PoolCounts CountsOf() {
  return CountsOf(T::StaticType());
}
