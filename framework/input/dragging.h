#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "framework/input/screen_input_handler.h"
#include "framework/services/base_event.h"

namespace Framework {

// The drag moved to Position: Delta since the previous frame as the platform reports it,
// TotalDela since the drag began.
class ScreenInputHandler::Event::Dragging final : public BaseEvent {
  ENGINE_OBJECT(Dragging)

 public:
  static std::shared_ptr<Dragging> Create(glm::vec2 position, glm::vec2 delta, glm::vec2 totalDela);

  glm::vec2 Position() const { return mPosition; }
  glm::vec2 Delta() const { return mDelta; }
  glm::vec2 TotalDela() const { return mTotalDela; }

 private:
  glm::vec2 mPosition{0.0f};
  glm::vec2 mDelta{0.0f};
  glm::vec2 mTotalDela{0.0f};
};

}  // namespace Framework
