/*
 * Declares the event that tells listeners where a touch started. They can read the position but
 * not change it; Create sets it.
 */
#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "framework/input/screen_input_handler.h"
#include "framework/services/base_event.h"

namespace Framework {

// A touch began at Position (screen pixels).
class ScreenInputHandler::Event::TouchBegan final : public BaseEvent {
  ENGINE_OBJECT(TouchBegan)

 public:
  static std::shared_ptr<TouchBegan> Create(glm::vec2 position);

  glm::vec2 Position() const { return mPosition; }

 private:
  glm::vec2 mPosition{0.0f};
};

}  // namespace Framework
