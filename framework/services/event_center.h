#pragma once
// The global event bus: typed event objects from the subsystem that raises them to any number of
// subscribers, the script among them. Main thread only.
//
//   EventCenter::Subscribe<I18nManager::Event::LanguageChanged>(
//       EventCallback::Bind(this, &Label::OnLanguageChanged));
//   EventCenter::Fire(I18nManager::Event::LanguageChanged::Create());

#include <memory>
#include <utility>

#include "engine/core/type_info.h"
#include "framework/services/event_dispatcher.h"

namespace Framework {

class EventCenter {
 public:
  EventCenter() = delete;

  template <class T>
  static void Subscribe(EventCallback callback) {
    Dispatcher().Subscribe<T>(std::move(callback));
  }
  static void Subscribe(const Engine::TypeInfo& type, EventCallback callback);

  template <class T>
  static void Unsubscribe(const EventCallback& callback) {
    Dispatcher().Unsubscribe<T>(callback);
  }
  static void Unsubscribe(const Engine::TypeInfo& type, const EventCallback& callback);

  // Delivers `e` to the subscribers of T and gives it back to the pool (see EventDispatcher).
  template <class T>
  static void Fire(std::shared_ptr<T> e) {
    Dispatcher().Dispatch<T>(std::move(e));
  }

 private:
  static EventDispatcher& Dispatcher();
};

}  // namespace Framework
