#pragma once
// What an animator reports of a state that a layer plays: the hash of its short name, its
// length in seconds (at the state's own speed), the normalized time (0 at its start, 1 at its
// end; a looping state keeps counting, its whole part being the loops done) and whether it
// loops. All zero for no state.

#include <cstdint>

namespace Engine {

struct AnimatorStateInfo {
  std::int32_t shortNameHash = 0;
  float length = 0.0f;
  float normalizedTime = 0.0f;
  bool loop = false;

  bool IsName(std::int32_t hash) const { return shortNameHash == hash && hash != 0; }
  bool operator==(const AnimatorStateInfo&) const = default;
};

}  // namespace Engine
