#pragma once

#include <cstdint>

namespace Framework {

// The pass of the frame in which a class of action is advanced; Num is the count of phases.
enum class EActionUpdatePhase : std::int32_t {
  Update = 0,
  FixedUpdate = 1,
  LateUpdate = 2,
  LateFixedUpdate = 3,
  Num = 4,
};

}  // namespace Framework
