#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the current frame sees it. Positions are screen pixels with the
// origin at the bottom left.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
