/*
 * Maintains the callback lists that Dispatch walks, one per event class. Subscribe and Unsubscribe
 * change a list through Writable, which swaps in a copy while mDeliveryDepth is above zero.
 * Replaced storage and emptied lists then wait for EndOfDeliveries, which the outermost
 * DeliveryScope runs.
 */
#include "framework/services/event_dispatcher.h"

#include <algorithm>
#include <iterator>

#include "framework/core/framework_exception.h"

namespace Framework {

void EventDispatcher::Subscribe(const Engine::TypeInfo& type, EventCallback callback) {
  if (!callback) return;
  Writable(mListeners[&type]).push_back(std::move(callback));
}

void EventDispatcher::Unsubscribe(const Engine::TypeInfo& type, const EventCallback& callback) {
  if (!callback) return;
  auto found = mListeners.find(&type);
  if (found == mListeners.end()) return;
  const auto last = std::find(found->second.rbegin(), found->second.rend(), callback);
  if (last == found->second.rend()) return;
  // Kept as an index because Writable may move the storage away, and iterators would follow the
  // retired vector. With callbacks A, B, A, removing A gives index 2.
  const auto index = std::distance(found->second.begin(), std::prev(last.base()));
  Listeners& list = Writable(found->second);
  list.erase(list.begin() + index);
  if (!list.empty()) return;
  if (mDeliveryDepth == 0) {
    Erase(found);
  } else {
    mHasEmptyLists = true;
  }
}

void EventDispatcher::ThrowInvalidReference() {
  throw FrameworkException("Reference is invalid.");
}

// A miss is not remembered, so a list added later for that class is still found.
EventDispatcher::Listeners* EventDispatcher::FindAndRemember(const Engine::TypeInfo& type) {
  auto found = mListeners.find(&type);
  if (found == mListeners.end()) return nullptr;
  mLastType = &type;
  mLastListeners = &found->second;
  return mLastListeners;
}

EventDispatcher::Listeners& EventDispatcher::Writable(Listeners& list) {
  if (mDeliveryDepth == 0) return list;
  Listeners copy = list;
  mRetired.push_back(std::move(list));  // moving keeps the storage where it is
  list = std::move(copy);
  return list;
}

void EventDispatcher::Erase(ListenerMap::iterator list) {
  // The remembered pointer would dangle once the map node is gone.
  if (list->first == mLastType) {
    mLastType = nullptr;
    mLastListeners = nullptr;
  }
  mListeners.erase(list);
}

void EventDispatcher::EndOfDeliveries() {
  if (mHasEmptyLists) {
    for (auto list = mListeners.begin(); list != mListeners.end();) {
      // Fetched first, since erasing invalidates the iterator to the erased node.
      auto next = std::next(list);
      if (list->second.empty()) Erase(list);
      list = next;
    }
    mHasEmptyLists = false;
  }
  // Taken out first: a callback's captured state, destroyed here, may subscribe or unsubscribe.
  std::vector<Listeners> retired;
  retired.swap(mRetired);
}

}  // namespace Framework
