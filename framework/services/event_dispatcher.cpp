/*
 * Keeps one callback list per event class, in a map keyed by the address of the type, and runs
 * that list when an event of the class is delivered. A callback may unsubscribe or fire again, so
 * lists emptied meanwhile are only flagged, and the outermost delivery sweeps them out when it
 * ends.
 */
#include "framework/services/event_dispatcher.h"

#include "framework/core/framework_exception.h"
#include "framework/services/event_pool.h"

namespace Framework {

class EventDispatcher::DeliveryScope {
 public:
  explicit DeliveryScope(EventDispatcher& dispatcher) : mDispatcher(dispatcher) {
    ++mDispatcher.mDeliveryDepth;
  }
  // Runs during unwinding too, so a throwing callback cannot leave the depth raised.
  ~DeliveryScope() {
    if (--mDispatcher.mDeliveryDepth == 0 && mDispatcher.mHasEmptyLists) {
      mDispatcher.RemoveEmptyLists();
    }
  }

  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;

 private:
  EventDispatcher& mDispatcher;
};

void EventDispatcher::Subscribe(const Engine::TypeInfo& type, EventCallback callback) {
  if (!callback) return;
  mListeners[&type].Add(std::move(callback));
}

void EventDispatcher::Unsubscribe(const Engine::TypeInfo& type, const EventCallback& callback) {
  if (!callback) return;
  auto found = mListeners.find(&type);
  if (found == mListeners.end()) return;
  found->second.RemoveLast(callback);
  if (!found->second.IsEmpty()) return;
  if (mDeliveryDepth == 0) {
    mListeners.erase(found);
  } else {
    mHasEmptyLists = true;
  }
}

void EventDispatcher::Deliver(const Engine::TypeInfo& type, std::shared_ptr<BaseEvent> e) {
  if (!e) throw FrameworkException("Reference is invalid.");
  auto found = mListeners.find(&type);
  if (found == mListeners.end() || found->second.IsEmpty()) return;
  {
    DeliveryScope scope(*this);
    // A callback that subscribes to a new class may rehash the map, which invalidates iterators
    // but not references to elements, so `found` is not used after this call.
    found->second.Invoke(*e);
  }
  EventPool::Release(e);
}

void EventDispatcher::RemoveEmptyLists() {
  std::erase_if(mListeners, [](const auto& entry) { return entry.second.IsEmpty(); });
  mHasEmptyLists = false;
}

}  // namespace Framework
