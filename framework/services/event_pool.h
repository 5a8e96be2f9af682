#pragma once
// The pooled creation and release of events, over ReferencePool.

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/services/base_event.h"
#include "framework/services/reference_pool.h"

namespace Framework {

class EventPool {
 public:
  EventPool() = delete;

  template <class T>
  static std::shared_ptr<T> Acquire() {
    static_assert(std::is_base_of_v<BaseEvent, T>, "an event class derives from BaseEvent");
    return ReferencePool::Acquire<T>();
  }

  // Gives the event back to the pool and empties the caller's variable.
  template <class T>
  static void Release(std::shared_ptr<T>& e) {
    static_assert(std::is_base_of_v<BaseEvent, T>, "an event class derives from BaseEvent");
    ReferencePool::Release(std::move(e));  // moving from `e` leaves it null
  }
};

}  // namespace Framework
