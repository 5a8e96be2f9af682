#pragma once
// The plain movers of the actions benchmark. They are built in their own library, as the actions
// are, so that the peer's loop makes the virtual calls it stands for instead of having them
// devirtualized and inlined in the benchmark's file.

#include <memory>

#include <glm/vec3.hpp>

namespace Framework {
class ITransformAgent;
}

namespace Bench {

class Mover {
 public:
  virtual ~Mover() = default;
  virtual void Advance(float dt) = 0;
};

// Moves its agent along `direction` at `speed` units a second, as ActionMoveBySpeed does.
std::unique_ptr<Mover> MakeMoveBySpeed(Framework::ITransformAgent* agent, float speed,
                                       glm::vec3 direction);

}  // namespace Bench
