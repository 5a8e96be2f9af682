/*
 * Tests the actions that move, turn or aim an agent through its transform. Each test sets the
 * arguments, starts the action and compares the agent's position or rotation after each Frame with
 * values worked out from speed, duration and frame length. Actions with a duration end by
 * themselves, while those driven by a speed run on until they are released. The agent is shared by
 * the cases of a table, so each case first puts it back to its starting place.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "action_fixture.h"
#include "engine/scene/euler_angles.h"
#include "framework/action/action_follow.h"
#include "framework/action/action_look_at_follow.h"
#include "framework/action/action_move_by_speed.h"
#include "framework/action/action_move_to_pos.h"
#include "framework/action/action_rot_by_speed.h"
#include "framework/action/action_rot_to.h"
#include "framework/action/action_wait.h"

namespace ActionTest {
namespace {

using Framework::ActionHandle;
using Framework::EActionStatus;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The same orientation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected,
                        const std::string& what) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, so 1 or
  // -1 means no difference in orientation.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kTolerance) << what;
}

class TransformActionsTest : public ActionFixture {
 protected:
  // Start only asks for the start, which the next frame carries out, so a caller may still set
  // arguments on the returned handle before that frame. Without a target the shared agent is used.
  template <class A>
  ActionHandle Start(std::shared_ptr<Engine::Object> target = nullptr) {
    ActionHandle handle = manager.CreateAction<A>(target ? target : agent);
    handle.Start();
    return handle;
  }
};

// Both lists hold one entry per frame and must have the same length, as the loop runs over the
// positions and indexes the statuses with them.
struct MoveCase {
  const char* name;
  float duration;
  double frame;
  std::vector<glm::vec3> positions;     // after each frame
  std::vector<EActionStatus> statuses;  // after each frame
};

TEST_F(TransformActionsTest, MoveToPosPassesItsPointsFrameByFrame) {
  const auto R = EActionStatus::Running;
  const auto S = EActionStatus::Success;
  // With a duration of 1 the fourth frame of 0.25 s arrives exactly on time and the action still
  // runs; success needs time past the duration and so comes in the fifth. A frame of 1 s against a
  // duration of 0.5 is past it at once, so it arrives and succeeds together.
  const MoveCase cases[] = {
      {"duration 1 at 0.25 s a frame",
       1.0f,
       0.25,
       {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 0, 0}},
       {R, R, R, R, S}},
      {"duration 0 jumps", 0.0f, 0.25, {{4, 0, 0}}, {S}},
      {"duration below 0.01 jumps", 0.005f, 0.25, {{4, 0, 0}}, {S}},
      {"a long frame arrives and succeeds", 0.5f, 1.0, {{4, 0, 0}}, {S}},
  };
  for (const MoveCase& test : cases) {
    agent->position = glm::vec3(0.0f);
    ActionHandle move = manager.CreateAction<Framework::ActionMoveToPos>(agent);
    auto args = move.GetArgs<Framework::ActionMoveToPos::Args>();
    args->Duration = test.duration;
    args->DstPos = {4, 0, 0};
    move.Start();
    for (std::size_t i = 0; i < test.positions.size(); ++i) {
      Frame(test.frame);
      ExpectNear(agent->position, test.positions[i],
                 test.name + std::string(" frame ") + std::to_string(i + 1));
      EXPECT_EQ(move.Action()->Status, test.statuses[i]) << test.name << " frame " << i + 1;
    }
    move.Release();
  }
}

TEST_F(TransformActionsTest, MoveBySpeedScalesByTheLengthOfItsDirectionAndNeverEnds) {
  ActionHandle move = manager.CreateAction<Framework::ActionMoveBySpeed>(agent);
  auto args = move.GetArgs<Framework::ActionMoveBySpeed::Args>();
  ExpectNear(args->Dir, {0, 0, 1}, "default direction");
  args->Speed = 2.0f;
  args->Dir = {0, 0, 2};
  move.Start();
  for (int i = 1; i <= 4; ++i) {
    Frame(0.25);
    // The direction is not normalised: speed 2 times length 2 times 0.25 s is 1 a frame.
    ExpectNear(agent->position, {0, 0, 1.0f * i}, "frame " + std::to_string(i));
  }
  EXPECT_TRUE(move.Running());
}

TEST_F(TransformActionsTest, RotBySpeedTurnsAboutOneEulerAxis) {
  struct Case {
    int axis;
    glm::vec3 euler;
  };
  const Case cases[] = {{0, {30, 0, 0}}, {1, {0, 30, 0}}, {2, {0, 0, 30}}};
  for (const Case& test : cases) {
    agent->rotation = glm::quat(1, 0, 0, 0);
    ActionHandle spin = manager.CreateAction<Framework::ActionRotBySpeed>(agent);
    auto args = spin.GetArgs<Framework::ActionRotBySpeed::Args>();
    args->Speed = 60.0f;
    args->Axis = test.axis;
    spin.Start();
    Frame(0.25);
    Frame(0.25);
    // Two frames of 0.25 s at 60 degrees a second make 30 degrees about the chosen axis.
    ExpectSameRotation(agent->rotation, Engine::EulerToRotation(test.euler),
                       "axis " + std::to_string(test.axis));
    EXPECT_TRUE(spin.Running());
    // The spin does not end by itself; unreleased, it would go on turning the agent in the next
    // case.
    spin.Release();
  }
  ActionHandle bad = manager.CreateAction<Framework::ActionRotBySpeed>(agent);
  // Axes run from 0 to 2, and an index outside them makes the action fail instead of turning
  // anything.
  bad.GetArgs<Framework::ActionRotBySpeed::Args>()->Axis = 3;
  bad.Start();
  Frame(0.25);
  EXPECT_TRUE(bad.Failure());
}

TEST_F(TransformActionsTest, RotToTurnsForItsWholeDurationEvenWhenAlreadyThere) {
  const glm::quat quarter = Engine::EulerToRotation({0, 90, 0});
  struct Case {
    const char* name;
    glm::quat start;
    std::vector<glm::quat> rotations;
  };
  // Half of the duration gives half of the turn, 45 degrees, and the second frame completes the
  // 90. Success follows one frame later, and a turn with nothing left to do takes just as long.
  const Case cases[] = {
      {"from identity",
       glm::quat(1, 0, 0, 0),
       {Engine::EulerToRotation({0, 45, 0}), quarter, quarter}},
      {"already there", quarter, {quarter, quarter, quarter}},
  };
  for (const Case& test : cases) {
    agent->rotation = test.start;
    ActionHandle turn = manager.CreateAction<Framework::ActionRotTo>(agent);
    auto args = turn.GetArgs<Framework::ActionRotTo::Args>();
    args->DstRot = quarter;
    args->Duration = 1.0f;
    turn.Start();
    const EActionStatus expected[] = {EActionStatus::Running, EActionStatus::Running,
                                      EActionStatus::Success};
    for (int i = 0; i < 3; ++i) {
      Frame(0.5);
      ExpectSameRotation(agent->rotation, test.rotations[static_cast<std::size_t>(i)],
                         std::string(test.name) + " frame " + std::to_string(i + 1));
      EXPECT_EQ(turn.Action()->Status, expected[i]) << test.name << " frame " << i + 1;
    }
    turn.Release();
  }
}

TEST_F(TransformActionsTest, FollowClosesAFractionOfTheGapOrSitsOnTheGoal) {
  auto leader = std::make_shared<TestAgent>();
  leader->position = {10, 0, 0};
  struct Case {
    const char* name;
    float speed;
    std::vector<float> x;  // after each frame of 0.25 s
  };
  // The goal is the leader's x of 10 plus the offset 1, so 11. Speed 2 times 0.25 s closes half of
  // the gap each frame: from 2 the gap of 9 shrinks to 4.5, then 2.25, then 1.125. Speed 8 gives a
  // factor of 2, which is held at 1 so that the agent does not overshoot.
  const Case cases[] = {
      {"half the gap each frame", 2.0f, {6.5f, 8.75f, 9.875f}},
      {"speed times dt of 1 or more sits on the goal", 8.0f, {11, 11, 11}},
  };
  for (const Case& test : cases) {
    agent->position = {2, 0, 0};
    ActionHandle follow = manager.CreateAction<Framework::ActionFollow>(agent);
    auto args = follow.GetArgs<Framework::ActionFollow::Args>();
    args->Target = leader;
    args->Offset = {1, 0, 0};
    args->Speed = test.speed;
    follow.Start();
    for (std::size_t i = 0; i < test.x.size(); ++i) {
      Frame(0.25);
      EXPECT_NEAR(agent->position.x, test.x[i], kTolerance) << test.name << " frame " << i + 1;
    }
    EXPECT_TRUE(follow.Running());
    // A follow that is still running would pull the agent along in the next case as well.
    follow.Release();
  }
}

TEST_F(TransformActionsTest, LookAtFollowRunsInTheLateFixedStepAndAimsAtTheFocus) {
  // Matches the frames of 0.25 s below, so each Frame holds one fixed step and the first one
  // records a single look-at.
  runtime.GetTime().SetFixedDeltaTime(0.25);
  auto leader = std::make_shared<TestAgent>();
  leader->position = {0, 0, 10};
  ActionHandle rig = manager.CreateAction<Framework::ActionLookAtFollow>(agent);
  auto args = rig.GetArgs<Framework::ActionLookAtFollow::Args>();
  args->Target = leader;
  args->LookAtOffset = {0, 1, 0};
  args->LookAtDistance = 10.0f;
  args->Pitch = 90.0f;
  // Speed 4 times the step of 0.25 s is 1, so the rig closes the whole gap in the first step and
  // its place can be compared exactly.
  args->Speed = 4.0f;
  rig.Start();
  EXPECT_EQ(rig.Action()->UpdatePhase(), Framework::EActionUpdatePhase::LateFixedUpdate);
  Frame(0.25);
  // Pitched 90 degrees the rig looks straight down, so it sits 10 above the focus (0, 1, 10).
  ExpectNear(agent->position, {0, 11, 10}, "position");
  ExpectSameRotation(agent->rotation, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)),
                     "rotation");
  ASSERT_EQ(agent->lookedAt.size(), 1u);
  ExpectNear(agent->lookedAt[0], {0, 1, 10}, "aimed at the focus");
  Frame(0.25);
  EXPECT_TRUE(rig.Running());
}

TEST_F(TransformActionsTest, ActionsOnATargetWithoutTheInterfaceTouchNothing) {
  // The arguments of a wait serve here as an ordinary object that has no transform to move.
  auto plain = std::make_shared<Framework::ActionWait::Args>();
  ActionHandle move = Start<Framework::ActionMoveToPos>(plain);
  move.GetArgs<Framework::ActionMoveToPos::Args>()->Duration = 1.0f;
  Frame(0.5);
  // 0.5 and 0.6 s add up to 1.1, past the duration of 1. The action still keeps its time and
  // succeeds, although it has nothing to move.
  Frame(0.6);
  EXPECT_TRUE(move.Success());
}

}  // namespace
}  // namespace ActionTest
