/*
 * Implements the plain mover behind its factory; each step reads the agent's position and writes
 * it back shifted.
 */
#include "bench/deps/bench_actions_movers.h"

#include "framework/action/i_transform_agent.h"

namespace Bench {
namespace {

class MoveBySpeed final : public Mover {
 public:
  MoveBySpeed(Framework::ITransformAgent* target, float moveSpeed, glm::vec3 direction)
      : mAgent(target), mSpeed(moveSpeed), mDir(direction) {}
  // The direction is not normalized: speed 3, dt 0.5 and a direction of length 2 move 3 units.
  void Advance(float dt) override { mAgent->SetPosition(mAgent->Position() + mDir * (mSpeed * dt)); }

 private:
  // Not owned; must outlive the mover.
  Framework::ITransformAgent* mAgent;
  float mSpeed;
  glm::vec3 mDir;
};

}  // namespace

std::unique_ptr<Mover> MakeMoveBySpeed(Framework::ITransformAgent* agent, float speed,
                                       glm::vec3 direction) {
  return std::make_unique<MoveBySpeed>(agent, speed, direction);
}

}  // namespace Bench
