#include "framework/services/event_center.h"

namespace Framework {

// Created on first use and never destroyed: subscriptions outlive every static that could fire.
EventDispatcher& EventCenter::Dispatcher() {
  static EventDispatcher* sDispatcher = new EventDispatcher;
  return *sDispatcher;
}

void EventCenter::Subscribe(const Engine::TypeInfo& type, EventCallback callback) {
  Dispatcher().Subscribe(type, std::move(callback));
}

void EventCenter::Unsubscribe(const Engine::TypeInfo& type, const EventCallback& callback) {
  Dispatcher().Unsubscribe(type, callback);
}

}  // namespace Framework
