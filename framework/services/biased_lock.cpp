#include "framework/services/detail/biased_lock.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace Framework {

namespace {

#if defined(__SANITIZE_THREAD__)
// The flags are sequentially consistent here, which orders both sides without membarrier.
constexpr bool kFlagsOrderThemselves = true;
const bool sHeavyBarrier = false;
#else
constexpr bool kFlagsOrderThemselves = false;
const bool sHeavyBarrier =
    syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#endif

// A full memory barrier on every thread of the process that is running now; those that are not
// pass one when they are next scheduled. Without it the main thread's side would go unordered,
// so a kernel that refuses it after accepting the registration ends the process.
void HeavyBarrier() noexcept {
  if (!sHeavyBarrier) return;
  if (syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0) std::abort();
}

}  // namespace

[[gnu::tls_model("initial-exec")]] constinit thread_local bool BiasedLock::tOnMainThread = false;
const bool BiasedLock::sMainThreadMarked = BiasedLock::MarkMainThread();

bool BiasedLock::MarkMainThread() noexcept {
  // Without a way to order the main thread's light side, no thread takes it, and the mutex of
  // the other side is the whole lock.
  tOnMainThread = kFlagsOrderThemselves || sHeavyBarrier;
  return tOnMainThread;
}

void BiasedLock::GiveWay() noexcept {
  mMainWants.store(false, std::memory_order_release);
  while (mOtherHolds.load(std::memory_order_relaxed)) std::this_thread::yield();
}

void BiasedLock::LockAsOther() noexcept {
  mOthers.lock();
  mOtherHolds.store(true, kStoreOrder);
  HeavyBarrier();
  while (mMainWants.load(kLoadOrder)) std::this_thread::yield();
}

void BiasedLock::UnlockAsOther() noexcept {
  mOtherHolds.store(false, std::memory_order_release);
  mOthers.unlock();
}

}  // namespace Framework
