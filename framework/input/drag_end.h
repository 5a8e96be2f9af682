#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "framework/input/screen_input_handler.h"
#include "framework/services/base_event.h"

namespace Framework {

// The drag ended at Position.
class ScreenInputHandler::Event::DragEnd final : public BaseEvent {
  ENGINE_OBJECT(DragEnd)

 public:
  static std::shared_ptr<DragEnd> Create(glm::vec2 position);

  glm::vec2 Position() const { return mPosition; }
  // The handler's current drag-began position: where this drag began while the event is being
  // delivered, (0, 0) once the handler has moved on.
  glm::vec2 StartPosition() const { return ScreenInputHandler::DragBeganPos(); }

 private:
  glm::vec2 mPosition{0.0f};
};

}  // namespace Framework
