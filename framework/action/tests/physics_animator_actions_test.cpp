/*
 * Tests the actions that move a body in the fixed step and those that drive an animator. The
 * shared agent stands in for both and records what it is told: velocities, moves, parameters and
 * played states. A test creates an action, sets its arguments, starts it and calls Frame; how many
 * fixed steps a frame holds follows from the fixed delta time set on the runtime. As the agent is
 * shared, each case of a table resets the records it compares and releases its action at the end.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "action_fixture.h"
#include "engine/anim/animator.h"
#include "framework/action/action_character_controller_move.h"
#include "framework/action/action_play_animation.h"
#include "framework/action/action_rigidbody_move.h"
#include "framework/action/action_rigidbody_move_to_pos.h"
#include "framework/action/action_set_animator_bool.h"
#include "framework/action/action_set_animator_float.h"
#include "framework/action/action_set_animator_int.h"

namespace ActionTest {
namespace {

using Framework::ActionHandle;
using Framework::EActionStatus;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr float kTolerance = 1e-4f;

class PhysicsAnimatorActionsTest : public ActionFixture {
 protected:
  PhysicsAnimatorActionsTest() { runtime.GetTime().SetFixedDeltaTime(kStep); }

  static constexpr double kStep = 0.5;
};

// The length of `speeds` also gives the number of steps to run when no success is expected. With a
// success it is one shorter than succeedsAtStep, as the succeeding step sets no velocity.
struct RigidbodyCase {
  const char* name;
  float speed, acc, minSpeed, maxSpeed, duration;
  double step;
  std::vector<float> speeds;  // the velocity's length set at each fixed step
  int succeedsAtStep;         // 0: still running after the steps
};

TEST_F(PhysicsAnimatorActionsTest, RigidbodyMoveSetsAVelocityEachFixedStep) {
  // The speed changes by acc times step and is then held within the limits: 2 + 1 * 0.5 gives 2.5,
  // then 3, then stays at 3. Braking gives 2 - 2 * 0.5 = 1, and the next 0 is lifted to the lower
  // limit 1. Without acceleration the limits are not applied, so 2 stays 2 although both are 0. A
  // duration of 1 holds four steps of 0.25, and success comes on the fifth.
  const RigidbodyCase cases[] = {
      {"accelerating to the limit", 2, 1, 0, 3, 0, 0.5, {2.5f, 3, 3, 3}, 0},
      {"no acceleration keeps the speed", 2, 0, 0, 0, 0, 0.5, {2, 2, 2}, 0},
      {"both limits 0 stand still", 2, 1, 0, 0, 0, 0.5, {0, 0}, 0},
      {"braking stops at the lower limit", 2, -2, 1, 3, 0, 0.5, {1, 1}, 0},
      {"a duration of 1 at 0.25 s", 2, 0, 0, 0, 1, 0.25, {2, 2, 2, 2}, 5},
  };
  for (const RigidbodyCase& test : cases) {
    // Fixed step and frame get the same length, so each Frame below runs one fixed step.
    runtime.GetTime().SetFixedDeltaTime(test.step);
    agent->velocities.clear();
    ActionHandle move = manager.CreateAction<Framework::ActionRigidbodyMove>(agent);
    auto args = move.GetArgs<Framework::ActionRigidbodyMove::Args>();
    args->Speed = test.speed;
    args->Acc = test.acc;
    args->MinSpeed = test.minSpeed;
    args->MaxSpeed = test.maxSpeed;
    args->Duration = test.duration;
    args->Direction = {0, 0, -1};
    move.Start();
    const int steps =
        test.succeedsAtStep ? test.succeedsAtStep : static_cast<int>(test.speeds.size());
    for (int step = 1; step <= steps; ++step) {
      Frame(test.step);
      // Steps count from 1, so a succeedsAtStep of 0 matches none and the action must still be
      // running after each step.
      EXPECT_EQ(move.Success(), step == test.succeedsAtStep) << test.name << " step " << step;
    }
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(agent->velocities.size(), test.speeds.size()) << test.name;
    for (std::size_t i = 0; i < test.speeds.size(); ++i) {
      // The direction is -z with length 1, so the speed shows up negated in z.
      EXPECT_NEAR(agent->velocities[i].z, -test.speeds[i], kTolerance) << test.name << " " << i;
    }
    // A move that is still running would otherwise add its velocities to the next case's record.
    move.Release();
  }
}

TEST_F(PhysicsAnimatorActionsTest, FixedStepMovesActOncePerPhysicsStep) {
  ActionHandle push = manager.CreateAction<Framework::ActionCharacterControllerMove>(agent);
  auto pushArgs = push.GetArgs<Framework::ActionCharacterControllerMove::Args>();
  pushArgs->Speed = 2.0f;
  pushArgs->Dir = {1, 0, 0};
  ActionHandle glide = manager.CreateAction<Framework::ActionRigidbodyMoveToPos>(agent);
  auto glideArgs = glide.GetArgs<Framework::ActionRigidbodyMoveToPos::Args>();
  glideArgs->Duration = 1.0f;
  glideArgs->DstPos = {0, 4, 0};
  push.Start();
  glide.Start();
  Frame(1.0);  // two fixed steps
  // Each fixed step of 0.5 s moves by 2 * 0.5 = 1 along x, and the frame of 1 s holds two of them.
  // The same two steps fill the glide's duration of 1.
  EXPECT_THAT(agent->moves, ElementsAre(glm::vec3(1, 0, 0), glm::vec3(1, 0, 0)));
  EXPECT_NEAR(agent->position.y, 4.0f, kTolerance);
  EXPECT_TRUE(glide.Running()) << "success comes on the step after arriving";
  Frame(0.5);
  EXPECT_TRUE(glide.Success());
  EXPECT_TRUE(push.Running());
}

TEST_F(PhysicsAnimatorActionsTest, ParameterActionsSetTheirValueOnceAndSucceed) {
  ActionHandle flag = manager.CreateAction<Framework::ActionSetAnimatorBool>(agent);
  auto flagArgs = flag.GetArgs<Framework::ActionSetAnimatorBool::Args>();
  flagArgs->SetParamName("Walking");
  flagArgs->Value = true;
  ActionHandle count = manager.CreateAction<Framework::ActionSetAnimatorInt>(agent);
  auto countArgs = count.GetArgs<Framework::ActionSetAnimatorInt::Args>();
  countArgs->SetParamName("Crops");
  countArgs->Value = 3;
  ActionHandle amount = manager.CreateAction<Framework::ActionSetAnimatorFloat>(agent);
  auto amountArgs = amount.GetArgs<Framework::ActionSetAnimatorFloat::Args>();
  amountArgs->SetParamName("Growth");
  amountArgs->Value = 0.5f;
  flag.Start();
  count.Start();
  amount.Start();
  Frame(0.1);
  Frame(0.1);
  EXPECT_TRUE(flag.Success() && count.Success() && amount.Success());
  // The agent keeps bool, int and float parameters alike as floats, so true reads back as 1 and
  // the count as 3.
  EXPECT_THAT(agent->parameters, ElementsAre(Pair(Engine::Animator::StringToHash("Walking"), 1.0f),
                                             Pair(Engine::Animator::StringToHash("Crops"), 3.0f),
                                             Pair(Engine::Animator::StringToHash("Growth"), 0.5f)));
}

struct PlayCase {
  const char* name;
  bool wait;
  // What the agent reports as the current state from frame `arrivesAt` on (before it, another
  // state: the cross-fade is on its way).
  Engine::AnimatorStateInfo state;
  int arrivesAt;
  int succeedsAt;  // 0: still running after 12 frames
};

TEST_F(PhysicsAnimatorActionsTest, PlayAnimationWaitsForOneShotStatesOnly) {
  const std::int32_t harvest = Engine::Animator::StringToHash("Harvest");
  // The length of the state counts from the action's start, not from the arrival: 0.5 s ends in
  // frame 5 although the state is reached in frame 3. A state of 0.2 s reached in frame 4 is
  // already over and succeeds there. A looping state has no end to wait for.
  const PlayCase cases[] = {
      {"without waiting", false, {harvest, 0.5f, 0, false}, 1, 1},
      // 0.1 s frames: 0.5 s from the action's start, cross-fade included.
      {"a one-shot state", true, {harvest, 0.5f, 0, false}, 3, 5},
      {"a one-shot state reached late", true, {harvest, 0.2f, 0, false}, 4, 4},
      {"a looping state runs until stopped", true, {harvest, 0.5f, 0, true}, 1, 0},
  };
  for (const PlayCase& test : cases) {
    agent->played.clear();
    // Another state is current until `arrivesAt`, so the action must not take its length of 1 s
    // for that of harvest.
    agent->current = {Engine::Animator::StringToHash("Idle"), 1.0f, 0, true};
    ActionHandle play = manager.CreateAction<Framework::ActionPlayAnimation>(agent);
    auto args = play.GetArgs<Framework::ActionPlayAnimation::Args>();
    args->StateHashId = harvest;
    args->WaitAnimationFinish = test.wait;
    play.Start();
    int succeededAt = 0;
    for (int frame = 1; frame <= 12 && !succeededAt; ++frame) {
      // The state is switched before the frame runs, so the action sees it in frame `arrivesAt`
      // itself.
      if (frame == test.arrivesAt) agent->current = test.state;
      Frame(0.1);
      if (play.Success()) succeededAt = frame;
    }
    EXPECT_EQ(succeededAt, test.succeedsAt) << test.name;
    EXPECT_THAT(agent->played, ElementsAre(harvest)) << test.name;
    play.Release();
    // Lets the pending release go through before the next case resets the agent.
    Frame(0.1);
  }
}

TEST_F(PhysicsAnimatorActionsTest, APlayAnimationRecycledOrRestartedWaitsForItsNewState) {
  const std::int32_t a = Engine::Animator::StringToHash("A");
  const std::int32_t b = Engine::Animator::StringToHash("B");
  ActionHandle play = manager.CreateAction<Framework::ActionPlayAnimation>(agent);
  auto args = play.GetArgs<Framework::ActionPlayAnimation::Args>();
  args->StateHashId = a;
  args->WaitAnimationFinish = true;
  // A lasts 0.2 s and so ends after two frames; B needs six. If the length of A were kept over the
  // restart, the count below would be 2.
  agent->current = {a, 0.2f, 0, false};
  play.Start();
  Frame(0.1);
  Frame(0.1);
  ASSERT_TRUE(play.Success());
  args->StateHashId = b;
  agent->current = {b, 0.6f, 0, false};
  play.Start();
  int frames = 0;
  // A frame runs before Success is read, so the result of A's run cannot end the loop at once.
  do {
    Frame(0.1);
    ++frames;
  } while (!play.Success() && frames < 20);
  EXPECT_EQ(frames, 6) << "B's own length, not A's";
}

}  // namespace
}  // namespace ActionTest
