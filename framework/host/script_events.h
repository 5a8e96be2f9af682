#pragma once
// The script's side of the event bus. Script handlers are subscribed guarded: when native code
// fires, a Lua error in one is logged with its traceback and the delivery goes on to the next
// subscriber, so the frame that fired goes on. When the script fires, the error stops that
// delivery and reaches the firing script as its own Lua error. Each guarded handler is kept
// beside the script function it stands for, so that unsubscribing with that function removes
// it. Events that the script may fire are those whose classes allowed it (AllowFire),
// delivered to the subscribers of their run-time class.
//
//   Framework.EventCenter.Subscribe(Framework.Event.ShowTips, OnTips)
//   Framework.EventCenter.Fire(Framework.Event.ShowTips.Create("tip_gold"))
//   Framework.EventCenter.Unsubscribe(Framework.Event.ShowTips, OnTips)
//
// The script knows this class as Framework.EventCenter. Main thread only.

#include <memory>

#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"
#include "framework/services/base_event.h"
#include "framework/services/event_center.h"

namespace Framework {

class ScriptEvents {
  ENGINE_TYPE(ScriptEvents)

 public:
  ScriptEvents() = delete;

  // FrameworkException for a class that is not an event class.
  static void Subscribe(const Engine::TypeInfo& type, EventCallback handler);
  // Removes the last subscription of `handler` to `type`; anything else is ignored.
  static void Unsubscribe(const Engine::TypeInfo& type, const EventCallback& handler);
  // FrameworkException for no event or one of a class that the script may not fire; the
  // ScriptError of a script handler that failed.
  static void Fire(const std::shared_ptr<BaseEvent>& e);

  template <class E>
  static void AllowFire() {
    AllowFire(E::StaticType(), [](const std::shared_ptr<BaseEvent>& e) {
      EventCenter::Fire(std::static_pointer_cast<E>(e));
    });
  }

  // Unsubscribes every script handler; the script host calls it when the domain goes.
  static void Clear();

 private:
  using Firer = void (*)(const std::shared_ptr<BaseEvent>&);
  static void AllowFire(const Engine::TypeInfo& type, Firer fire);
};

}  // namespace Framework
