#pragma once
// Key codes of the host engine's numbering: printable keys are their lowercase ASCII code, so
// any key can be queued as KeyCode{code} even when it has no name below.

#include <cstdint>

namespace Engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,  // the Android back key
  Space = 32,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Menu = 319,  // the Android menu key
};

}  // namespace Engine
