#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "framework/input/screen_input_handler.h"
#include "framework/services/base_event.h"

namespace Framework {

// The touch has become a drag at Position; Direction is the unit vector from where the touch
// began to Position.
class ScreenInputHandler::Event::DragBegan final : public BaseEvent {
  ENGINE_OBJECT(DragBegan)

 public:
  static std::shared_ptr<DragBegan> Create(glm::vec2 position, glm::vec2 direction);

  glm::vec2 Position() const { return mPosition; }
  glm::vec2 Direction() const { return mDirection; }

 private:
  glm::vec2 mPosition{0.0f};
  glm::vec2 mDirection{0.0f};
};

}  // namespace Framework
