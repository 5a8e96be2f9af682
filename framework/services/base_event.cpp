#include "framework/services/base_event.h"

ENGINE_REGISTER(Framework::BaseEvent, "Framework.BaseEvent", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

// Pure, so that BaseEvent is abstract without an abstract operation.
BaseEvent::~BaseEvent() = default;

}  // namespace Framework
