/*
 * Registers the drag-end event and builds it from a pooled event.
 */
#include "framework/input/drag_end.h"

#include "framework/services/event_pool.h"

ENGINE_REGISTER(Framework::ScreenInputHandler::Event::DragEnd,
                "Framework.ScreenInputHandler.Event.DragEnd", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

std::shared_ptr<ScreenInputHandler::Event::DragEnd> ScreenInputHandler::Event::DragEnd::Create(
    glm::vec2 position) {
  auto e = EventPool::Acquire<DragEnd>();
  // Only the end is stored; StartPosition asks the handler for the start.
  e->mPosition = position;
  return e;
}

}  // namespace Framework
