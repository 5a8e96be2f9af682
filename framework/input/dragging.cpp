/*
 * Registers the dragging event and builds it from a pooled event.
 */
#include "framework/input/dragging.h"

#include "framework/services/event_pool.h"

ENGINE_REGISTER(Framework::ScreenInputHandler::Event::Dragging,
                "Framework.ScreenInputHandler.Event.Dragging", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

std::shared_ptr<ScreenInputHandler::Event::Dragging> ScreenInputHandler::Event::Dragging::Create(
    glm::vec2 position, glm::vec2 delta, glm::vec2 totalDela) {
  auto e = EventPool::Acquire<Dragging>();
  // Sets all three fields, so no value from an earlier use of the event can show through.
  e->mPosition = position;
  e->mDelta = delta;
  e->mTotalDela = totalDela;
  return e;
}

}  // namespace Framework
