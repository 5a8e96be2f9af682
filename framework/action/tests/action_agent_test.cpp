/*
 * Checks the agent component on a real scene object: the agent creates the actions, the fixture's
 * frames advance them, and they reach the transform and animator through the agent. Each test
 * starts with a farmer under a farm at x = 100 and adds the agent itself. Where an animator is
 * wanted it is added before the agent, which looks for it on waking.
 */
#include "framework/action/action_agent.h"

#include <gmock/gmock.h>

#include "action_fixture.h"
#include "engine/assets/animator_controller.h"
#include "engine/scene/scene_object.h"
#include "framework/action/action_move_by_speed.h"
#include "framework/action/action_play_animation.h"
#include "framework/action/action_set_animator_bool.h"

namespace ActionTest {
namespace {

using Engine::Animator;
using Framework::ActionAgent;
using Framework::ActionHandle;

// Positions are built up in float arithmetic, so they are compared with a small margin.
constexpr float kTolerance = 1e-4f;

// Decodes a controller from JSON text. Harvest is half a second long and does not ask to loop, so
// an action can wait for its end. The entry only points into the local string, which has to
// outlive the Decode call.
std::shared_ptr<Engine::AnimatorController> FarmerController() {
  const std::string json = R"({"parameters": [{"name": "Walking", "type": 4}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Harvest", "length": 0.5}]})";
  const Engine::AssetEntry entry{"farmer.anim_c",
                                 "test.bundle",
                                 {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::static_pointer_cast<Engine::AnimatorController>(
      Engine::AnimatorController::Decode(entry).asset);
}

class ActionAgentTest : public ActionFixture {
 protected:
  ActionAgentTest() {
    parent = Engine::SceneObject::Create("farm");
    parent->GetTransform().SetPosition({100, 0, 0});
    farmer = Engine::SceneObject::Create("farmer");
    // With false the local position stays zero, so the farmer stands at world x = 100.
    farmer->GetTransform().SetParent(&parent->GetTransform(), false);
  }

  std::shared_ptr<Engine::SceneObject> parent;
  std::shared_ptr<Engine::SceneObject> farmer;
};

TEST_F(ActionAgentTest, MovesItsObjectInLocalSpaceThroughItsOwnManager) {
  // A quarter turn about y makes +x the forward direction. Speed 1 for 0.5 s then gives local x =
  // 0.5 and world x = 100.5; writing the result as a world position would leave local x near
  // -99.5.
  farmer->GetTransform().SetLocalEulerAngles({0, 90, 0});
  auto agent = farmer->AddComponent<ActionAgent>();
  ActionHandle walk = agent->CreateAction(Framework::ActionMoveBySpeed::StaticType(), false);
  auto args = walk.GetArgs<Framework::ActionMoveBySpeed::Args>();
  args->Speed = 1.0f;
  args->Dir = agent->Forward();
  walk.Start();
  Frame(0.5);
  EXPECT_NEAR(farmer->GetTransform().LocalPosition().x, 0.5f, kTolerance);
  EXPECT_NEAR(farmer->GetTransform().Position().x, 100.5f, kTolerance);
  EXPECT_EQ(walk.Action()->Target(), agent);
}

TEST_F(ActionAgentTest, ADisabledAgentFreezesAndADestroyedOneLetsItsActionsGo) {
  auto agent = farmer->AddComponent<ActionAgent>();
  ActionHandle walk = agent->CreateAction(Framework::ActionMoveBySpeed::StaticType(), false);
  walk.GetArgs<Framework::ActionMoveBySpeed::Args>()->Speed = 1.0f;
  walk.Start();
  Frame(0.5);
  agent->SetEnabled(false);
  Frame(0.5);
  // The first frame moved 0.5 and the disabled one nothing. The next enabled frame brings 1.0, not
  // 1.5, so the lost time is not caught up.
  EXPECT_NEAR(farmer->GetTransform().LocalPosition().z, 0.5f, kTolerance);
  agent->SetEnabled(true);
  Frame(0.5);
  EXPECT_NEAR(farmer->GetTransform().LocalPosition().z, 1.0f, kTolerance);

  std::weak_ptr<Framework::ActionBase> action = walk.Action();
  // The handle is emptied first, so that it cannot be what keeps the action alive when expired()
  // is asked.
  walk = ActionHandle::Null;
  agent->DestroyImmediate();
  EXPECT_TRUE(action.expired()) << "the manager and its actions go with the agent";
}

TEST_F(ActionAgentTest, ForwardsAnimatorCallsToTheObjectsAnimator) {
  auto animator = farmer->AddComponent<Animator>();
  animator->SetController(FarmerController());
  auto agent = farmer->AddComponent<ActionAgent>();
  ActionHandle play = agent->CreateAction(Framework::ActionPlayAnimation::StaticType(), false);
  auto playArgs = play.GetArgs<Framework::ActionPlayAnimation::Args>();
  playArgs->SetStateName("Harvest");
  // Makes the action last as long as the animation: 0.5 s at 0.1 s a frame gives the 5 frames
  // expected below.
  playArgs->WaitAnimationFinish = true;
  ActionHandle flag = agent->CreateAction(Framework::ActionSetAnimatorBool::StaticType(), false);
  auto flagArgs = flag.GetArgs<Framework::ActionSetAnimatorBool::Args>();
  flagArgs->SetParamName("Walking");
  flagArgs->Value = true;
  play.Start();
  flag.Start();
  int frames = 0;
  // The limit ends the loop even if the action never finishes; the checks below then fail instead
  // of the test hanging.
  while (!play.Done() && frames < 20) {
    Frame(0.1);
    ++frames;
  }
  EXPECT_TRUE(play.Success());
  EXPECT_EQ(frames, 5) << "Harvest lasts 0.5 s";
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Walking")));
  agent->SetAnimatorSpeed(2.0f);
  EXPECT_FLOAT_EQ(agent->GetAnimatorSpeed(), 2.0f);
}

TEST_F(ActionAgentTest, WithoutAnAnimatorTheAnimatorCallsDoNothing) {
  auto agent = farmer->AddComponent<ActionAgent>();
  agent->PlayAnimation(Animator::StringToHash("Idle"), 0, 0, 0, 0);
  agent->SetAnimatorBool(1, true);
  agent->SetAnimatorSpeed(3.0f);
  // The speed of 3 set above was dropped, not remembered.
  EXPECT_EQ(agent->GetAnimatorSpeed(), 0.0f);
  EXPECT_EQ(agent->GetCurrentAnimatorStateInfo(0), Engine::AnimatorStateInfo{});
  EXPECT_EQ(agent->GetNextAnimatorStateInfo(0), Engine::AnimatorStateInfo{});
  ActionHandle flag = agent->CreateAction(Framework::ActionSetAnimatorBool::StaticType(), false);
  flag.Start();
  Frame(0.1);
  // A missing animator does not make the action fail.
  EXPECT_TRUE(flag.Success());
}

}  // namespace
}  // namespace ActionTest
