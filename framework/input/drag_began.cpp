/*
 * Registers the drag-began event and builds it from an event taken from the pool.
 */
#include "framework/input/drag_began.h"

#include "framework/services/event_pool.h"

ENGINE_REGISTER(Framework::ScreenInputHandler::Event::DragBegan,
                "Framework.ScreenInputHandler.Event.DragBegan", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

std::shared_ptr<ScreenInputHandler::Event::DragBegan> ScreenInputHandler::Event::DragBegan::Create(
    glm::vec2 position, glm::vec2 direction) {
  auto e = EventPool::Acquire<DragBegan>();
  // Both fields are set on every call, so nothing depends on what the event held before.
  e->mPosition = position;
  e->mDirection = direction;
  return e;
}

}  // namespace Framework
