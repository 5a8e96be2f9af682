#pragma once
// Delivers events to the callbacks subscribed to their class, synchronously and in subscription
// order, then gives the event back to the pool. A delivery runs over the callbacks as they were
// when it began: subscribing or unsubscribing during it changes only later deliveries.
// Main thread only; it takes no locks.
//
// Each class's callbacks are one vector. A delivery walks the vector's storage as it is; a change
// made while any delivery runs gives the class a changed copy and keeps the old storage, which a
// delivery may be walking, until the outermost delivery ends. So a steady delivery neither counts
// references nor copies.

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/type_info.h"
#include "framework/services/base_event.h"
#include "framework/services/event_pool.h"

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
    if (!e) ThrowInvalidReference();
    const Listeners* listeners = FindListeners(EventType<T>());
    if (listeners == nullptr || listeners->empty()) return;
    {
      // The storage as it is now: changes from here on go to a copy.
      const EventCallback* callback = listeners->data();
      const EventCallback* end = callback + listeners->size();
      DeliveryScope scope(*this);
      for (; callback != end; ++callback) (*callback)(*e);
    }
    EventPool::Release(e);
  }

 private:
  class DeliveryScope {
   public:
    explicit DeliveryScope(EventDispatcher& dispatcher) : mDispatcher(dispatcher) {
      ++mDispatcher.mDeliveryDepth;
    }
    ~DeliveryScope() {
      if (--mDispatcher.mDeliveryDepth == 0 &&
          (mDispatcher.mHasEmptyLists || !mDispatcher.mRetired.empty())) {
        mDispatcher.EndOfDeliveries();
      }
    }

    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

   private:
    EventDispatcher& mDispatcher;
  };

  using Listeners = std::vector<EventCallback>;
  using ListenerMap = std::unordered_map<const Engine::TypeInfo*, Listeners>;

  template <class T>
  static const Engine::TypeInfo& EventType() {
    static_assert(std::is_base_of_v<BaseEvent, T>, "an event class derives from BaseEvent");
    return T::StaticType();
  }

  [[noreturn]] static void ThrowInvalidReference();
  Listeners* FindListeners(const Engine::TypeInfo& type) {
    return &type == mLastType ? mLastListeners : FindAndRemember(type);
  }
  Listeners* FindAndRemember(const Engine::TypeInfo& type);
  // The list, ready to change: a copy while a delivery may be walking it.
  Listeners& Writable(Listeners& list);
  void Erase(ListenerMap::iterator list);
  void EndOfDeliveries();

  ListenerMap mListeners;
  int mDeliveryDepth = 0;
  // Storage replaced during a delivery, freed when the outermost one ends.
  std::vector<Listeners> mRetired;
  // While a delivery runs, a list emptied by Unsubscribe stays in the map and is removed when
  // the outermost delivery ends.
  bool mHasEmptyLists = false;
  // The list of the class delivered last, since a game fires the same event class in bursts.
  // The map's nodes stay put when it grows, so only erasing a list makes this stale.
  const Engine::TypeInfo* mLastType = nullptr;
  Listeners* mLastListeners = nullptr;
};

}  // namespace Framework
