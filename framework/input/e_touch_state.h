#pragma once

#include <cstdint>

namespace Framework {

// Where the screen-input state machine stands with the touch it follows.
enum class ETouchState : std::int32_t { None = 0, Touched = 1, Dragging = 2 };

}  // namespace Framework
