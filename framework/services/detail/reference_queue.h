#pragma once
// The first-in, first-out queue of a class's free objects (internal to the reference pool).
//
// A ring buffer: `mSlots` has a power-of-two size and holds the `mCount` queued objects from
// `mHead` onwards, wrapping at the end; every other slot is null. Unlike std::deque it keeps its
// storage when it runs empty, so a warm pool cycles objects without allocating.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/services/i_reference.h"

namespace Framework {

class ReferenceQueue {
 public:
  using Entry = std::shared_ptr<IReference>;

  std::size_t Size() const { return mCount; }
  bool Empty() const { return mCount == 0; }

  void Push(Entry&& reference) {
    if (mCount == mSlots.size()) Grow();
    mSlots[(mHead + mCount) & Mask()] = std::move(reference);
    ++mCount;
  }

  // The oldest object; the queue must not be empty.
  Entry Pop() {
    Entry oldest = std::move(mSlots[mHead]);
    mHead = (mHead + 1) & Mask();
    --mCount;
    return oldest;
  }

  bool Contains(const IReference* reference) const {
    for (std::size_t i = 0; i < mCount; ++i) {
      if (mSlots[(mHead + i) & Mask()].get() == reference) return true;
    }
    return false;
  }

  // Empties the queue and hands its storage, objects included, to the caller.
  std::vector<Entry> TakeAll() {
    mHead = 0;
    mCount = 0;
    return std::exchange(mSlots, {});
  }

 private:
  static constexpr std::size_t kInitialCapacity = 8;

  std::size_t Mask() const { return mSlots.size() - 1; }

  void Grow() {
    std::vector<Entry> slots(mSlots.empty() ? kInitialCapacity : mSlots.size() * 2);
    for (std::size_t i = 0; i < mCount; ++i) slots[i] = std::move(mSlots[(mHead + i) & Mask()]);
    mSlots = std::move(slots);
    mHead = 0;
  }

  std::vector<Entry> mSlots;
  std::size_t mHead = 0;
  std::size_t mCount = 0;
};

}  // namespace Framework
