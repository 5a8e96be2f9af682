/*
 * Builds the touch-start event: an instance comes from the event pool and gets its position before
 * the caller sees it, ready to be sent.
 */
#include "framework/input/touch_began.h"

#include "framework/services/event_pool.h"

ENGINE_REGISTER(Framework::ScreenInputHandler::Event::TouchBegan,
                "Framework.ScreenInputHandler.Event.TouchBegan", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

std::shared_ptr<ScreenInputHandler::Event::TouchBegan>
ScreenInputHandler::Event::TouchBegan::Create(glm::vec2 position) {
  auto e = EventPool::Acquire<TouchBegan>();
  e->mPosition = position;
  return e;
}

}  // namespace Framework
