#pragma once
// Delivers events to the callbacks subscribed to their class, synchronously and in subscription
// order, then gives the event back to the pool. A delivery runs over the callbacks as they were
// when it began: subscribing or unsubscribing during it changes only later deliveries.
// Main thread only; it takes no locks.

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/multicast_delegate.h"
#include "engine/core/type_info.h"
#include "framework/services/base_event.h"

namespace Framework {

// Callbacks compare equal when they call the same function on the same target.
using EventCallback = Engine::Delegate<void(BaseEvent&)>;

class EventDispatcher {
 public:
  // An empty callback is ignored. The same callback may be subscribed several times and is then
  // called that many times per delivery.
  void Subscribe(const Engine::TypeInfo& type, EventCallback callback);
  template <class T>
  void Subscribe(EventCallback callback) {
    Subscribe(EventType<T>(), std::move(callback));
  }

  // Removes the last occurrence of the callback; anything not subscribed is ignored.
  void Unsubscribe(const Engine::TypeInfo& type, const EventCallback& callback);
  template <class T>
  void Unsubscribe(const EventCallback& callback) {
    Unsubscribe(EventType<T>(), callback);
  }

  // Delivers `e` to the subscribers of T, the class named here (not `e`'s run-time class), and
  // releases it to the pool afterwards. With no subscribers the event is dropped, not pooled. If a
  // callback throws, the rest are skipped, the event is not pooled and the exception goes on.
  template <class T>
  void Dispatch(std::shared_ptr<T> e) {
    Deliver(EventType<T>(), std::move(e));
  }

 private:
  class DeliveryScope;
  using Listeners = Engine::MulticastDelegate<void(BaseEvent&)>;

  template <class T>
  static const Engine::TypeInfo& EventType() {
    static_assert(std::is_base_of_v<BaseEvent, T>, "an event class derives from BaseEvent");
    return T::StaticType();
  }

  void Deliver(const Engine::TypeInfo& type, std::shared_ptr<BaseEvent> e);
  Listeners* FindListeners(const Engine::TypeInfo& type);
  void Erase(std::unordered_map<const Engine::TypeInfo*, Listeners>::iterator list);
  void RemoveEmptyLists();

  std::unordered_map<const Engine::TypeInfo*, Listeners> mListeners;
  // While a delivery runs, a list emptied by Unsubscribe stays in the map (the delivery is
  // iterating it) and is removed when the outermost delivery ends.
  int mDeliveryDepth = 0;
  bool mHasEmptyLists = false;
  // The list of the class delivered last, since a game fires the same event class in bursts.
  // The map's nodes stay put when it grows, so only erasing a list makes this stale.
  const Engine::TypeInfo* mLastType = nullptr;
  Listeners* mLastListeners = nullptr;
};

}  // namespace Framework
