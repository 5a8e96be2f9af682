#pragma once
// One segment of a found path: the speed and animation of the connection that forms it, for the
// path-move action to walk it with.

#include <cstdint>
#include <string>

#include "engine/core/type_builder.h"

namespace Game {

struct Way {
  ENGINE_TYPE(Way)

 public:
  std::int32_t index = 0;  // the path finder leaves it 0
  float Speed = 0.0f;
  std::string ActionName;
};

}  // namespace Game
