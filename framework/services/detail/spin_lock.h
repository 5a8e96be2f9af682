#pragma once
// A lock for critical sections of a few instructions, such as a pool's queue operations (internal
// to the reference pool). Taking it when it is free costs one atomic exchange, about half of what
// std::mutex costs; a waiter yields its time slice until the holder is done.

#include <atomic>
#include <thread>

namespace Framework {

class SpinLock {
 public:
  void lock() noexcept {
    while (mLocked.exchange(true, std::memory_order_acquire)) {
      while (mLocked.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }

  void unlock() noexcept { mLocked.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> mLocked{false};
};

}  // namespace Framework
