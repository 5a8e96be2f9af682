#pragma once
// A lock for critical sections of a few instructions, such as a pool's queue operations (internal
// to the reference pool), biased toward the main thread, where every user of the pool runs in
// practice. The main thread takes and drops it with plain stores and loads: no atomic
// read-modify-write and no fence. Any other thread pays for both sides: it queues behind the
// other non-main threads on a mutex, raises its flag and then makes the kernel run a memory
// barrier on every running thread of the process (membarrier), which puts the main thread's
// unfenced store before its load as seen from here. This is Dekker's mutual exclusion with all
// of the ordering cost on one side; the main thread gives way whenever another thread holds the
// lock.
//
// The main thread is the one that loads this code (static initialisation), which is the
// process's first thread. On a kernel without membarrier no thread is taken for the main one:
// all take the lock the other way, and its mutex alone is the lock. ThreadSanitizer does not know
// membarrier either, so under it both sides use sequentially consistent flags instead.

#include <atomic>
#include <mutex>

namespace Framework {

class BiasedLock {
 public:
  void lock() noexcept {
    if (tOnMainThread) {
      LockAsMain();
    } else {
      LockAsOther();
    }
  }

  void unlock() noexcept {
    if (tOnMainThread) {
      mMainWants.store(false, std::memory_order_release);
    } else {
      UnlockAsOther();
    }
  }

 private:
#if defined(__SANITIZE_THREAD__)
  static constexpr std::memory_order kStoreOrder = std::memory_order_seq_cst;
  static constexpr std::memory_order kLoadOrder = std::memory_order_seq_cst;
#else
  static constexpr std::memory_order kStoreOrder = std::memory_order_relaxed;
  static constexpr std::memory_order kLoadOrder = std::memory_order_acquire;
#endif

  void LockAsMain() noexcept {
    for (;;) {
      mMainWants.store(true, kStoreOrder);
      std::atomic_signal_fence(std::memory_order_seq_cst);  // keeps the compiler in order only
      if (!mOtherHolds.load(kLoadOrder)) return;
      GiveWay();
    }
  }

  // Done once, at static initialisation; before it, every thread takes the lock the heavy way,
  // which is always safe.
  static bool MarkMainThread() noexcept;
  void GiveWay() noexcept;
  void LockAsOther() noexcept;
  void UnlockAsOther() noexcept;

  [[gnu::tls_model("initial-exec")]] static constinit thread_local bool tOnMainThread;
  static const bool sMainThreadMarked;

  std::atomic<bool> mMainWants{false};   // written by the main thread only
  std::atomic<bool> mOtherHolds{false};  // written under mOthers only
  std::mutex mOthers;
};

}  // namespace Framework
