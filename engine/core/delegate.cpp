/*
 * Hands out distinct numbers, from any thread, so that separately constructed lambda delegates
 * compare unequal.
 */
#include "engine/core/delegate.h"

#include <atomic>

namespace Engine::DelegateDetail {

std::uintptr_t NextCallableId() {
  static std::atomic<std::uintptr_t> sNext{1};
  return sNext.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Engine::DelegateDetail
