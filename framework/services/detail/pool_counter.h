#pragma once
// A 32-bit statistic of the reference pool (internal to it). Acquire and release bump their
// counters outside any lock, as plain read-modify-writes: under contention an update may be lost,
// which the pool accepts for statistics, but a read never tears and the count wraps at 32 bits
// instead of overflowing.

#include <atomic>
#include <cstdint>

namespace Framework {

class PoolCounter {
 public:
  void Add(std::int32_t delta) noexcept {
    auto sum = static_cast<std::uint32_t>(mValue.load(std::memory_order_relaxed)) +
               static_cast<std::uint32_t>(delta);
    mValue.store(static_cast<std::int32_t>(sum), std::memory_order_relaxed);
  }

  std::int32_t Get() const noexcept { return mValue.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::int32_t> mValue{0};
};

}  // namespace Framework
