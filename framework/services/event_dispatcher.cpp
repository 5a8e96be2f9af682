#include "framework/services/event_dispatcher.h"

#include <iterator>

#include "framework/core/framework_exception.h"
#include "framework/services/event_pool.h"

namespace Framework {

class EventDispatcher::DeliveryScope {
 public:
  explicit DeliveryScope(EventDispatcher& dispatcher) : mDispatcher(dispatcher) {
    ++mDispatcher.mDeliveryDepth;
  }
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
    Erase(found);
  } else {
    mHasEmptyLists = true;
  }
}

void EventDispatcher::Deliver(const Engine::TypeInfo& type, std::shared_ptr<BaseEvent> e) {
  if (!e) throw FrameworkException("Reference is invalid.");
  Listeners* listeners = FindListeners(type);
  if (listeners == nullptr || listeners->IsEmpty()) return;
  {
    DeliveryScope scope(*this);
    listeners->Invoke(*e);
  }
  EventPool::Release(e);
}

EventDispatcher::Listeners* EventDispatcher::FindListeners(const Engine::TypeInfo& type) {
  if (&type == mLastType) return mLastListeners;
  auto found = mListeners.find(&type);
  if (found == mListeners.end()) return nullptr;
  mLastType = &type;
  mLastListeners = &found->second;
  return mLastListeners;
}

void EventDispatcher::Erase(std::unordered_map<const Engine::TypeInfo*, Listeners>::iterator list) {
  if (list->first == mLastType) {
    mLastType = nullptr;
    mLastListeners = nullptr;
  }
  mListeners.erase(list);
}

void EventDispatcher::RemoveEmptyLists() {
  for (auto list = mListeners.begin(); list != mListeners.end();) {
    auto next = std::next(list);
    if (list->second.IsEmpty()) Erase(list);
    list = next;
  }
  mHasEmptyLists = false;
}

}  // namespace Framework
