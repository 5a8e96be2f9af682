#pragma once

#include <cstdint>

namespace Engine {

// Where text sits in its box.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace Engine
