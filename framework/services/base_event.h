#pragma once
// The abstract base of all events. Events are pooled: an event class's static Create takes one
// from EventPool and fills it, EventCenter::Fire delivers it and gives it back to the pool.

#include "engine/core/object.h"
#include "framework/services/i_reference.h"

namespace Framework {

class BaseEvent : public Engine::Object, public IReference {
  ENGINE_OBJECT(BaseEvent)
 public:
  ~BaseEvent() override = 0;

  // Empty: an event whose payload must not outlive its delivery clears it here.
  void Clear() override {}
};

}  // namespace Framework
