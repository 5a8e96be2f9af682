/*
 * Checks that doors open and close by the number of characters inside their trigger, using real
 * physics steps, navigation and actions. The fixture wires the framework's updates into a runtime,
 * and its helpers build doors and characters and start walks. Tests then advance whole frames and
 * read the animator's bool, the door's head count and the recorded greetings. Objects made by a
 * test must go into the shared object list, because the destructor destroys what it finds there
 * before it takes the managers down.
 */
#include "game/props/door.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/animator_controller.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/record_asset.h"
#include "engine/loop/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/action/action_manager.h"
#include "framework/async/app_loop.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"
#include "game/navigation/action_path_move.h"
#include "game/navigation/entity_agent.h"
#include "game/navigation/navigator.h"
#include "game/navigation/way_point_data.h"
#include "game/props/door2.h"

namespace {

using Engine::SceneObject;

// A straight road through the door at x = 0: 1 (-4, 0, 0) to 2 (4, 0, 0).
constexpr const char* kRoad = R"({"$type": "Game.WayPointData", "WayPoints": [
  {"Id": 1, "Pos": [-4, 0, 0], "Connections": [{"TargetIndex": 1, "Cost": 8}]},
  {"Id": 2, "Pos": [4, 0, 0], "Connections": [{"TargetIndex": 0, "Cost": 8}]}]})";

// Frames of one fixed step each (0.02 s); walking at 5 units a second, 0.1 unit a frame.
constexpr double kFrame = 0.02;

// The entry points at the bytes of the local string, so that string has to live until Decode
// returns. The cast gives null if the record is of another type.
std::shared_ptr<Game::WayPointData> Road() {
  const std::string json = kRoad;
  Engine::AssetEntry entry{
      "road.sco", "road.bundle", {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::dynamic_pointer_cast<Game::WayPointData>(Engine::RecordAsset::Decode(entry).asset);
}

// A single state is enough, since the tests look at a bool parameter and not at a pose.
std::shared_ptr<Engine::AnimatorController> DoorController() {
  const std::string json =
      R"({"parameters": [{"name": "open", "type": 4}], "states": [{"name": "Shut"}]})";
  const Engine::AssetEntry entry{
      "door.anim_c", "test", {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::static_pointer_cast<Engine::AnimatorController>(
      Engine::AnimatorController::Decode(entry).asset);
}

// The frame loop of the application: physics in the fixed steps, the framework's registries and
// an action manager.
class DoorTest : public ::testing::Test {
 protected:
  DoorTest() {
    // The loop's registries are static, so they are emptied here and again in the destructor to
    // keep one test's callbacks out of the next.
    Framework::AppLoop::Reset();
    Framework::TickManager::Init();
    // The same length is passed to each frame, which makes one frame one physics step and lets the
    // tests count in frames.
    runtime.GetTime().SetFixedDeltaTime(kFrame);
    // Fixed updates come before the physics step, so positions they change are seen by the
    // triggers in the same step.
    runtime.AddHook(Engine::FramePhase::FixedStep, "fixed", [this] {
      Framework::AppLoop::InvokeFixedUpdates();
      Engine::PhysicsWorld::Step(static_cast<float>(runtime.GetTime().FixedDeltaTime()));
    });
    runtime.AddHook(Engine::FramePhase::Update, "update", [] {
      Framework::TickManager::Update();
      Framework::TimerManager::Update();
      Framework::AppLoop::InvokeUpdates();
    });
    runtime.AddHook(Engine::FramePhase::LateUpdate, "late",
                    [] { Framework::AppLoop::InvokeLateUpdates(); });
    manager.Init();
    Game::Navigator::Init(Road());
  }
  ~DoorTest() override {
    for (auto& object : objects) object->Destroy();
    // Runs one frame after the Destroy calls so the objects can finish going away while the action
    // manager, navigator and timers still exist.
    Frames(1);
    manager.DestroyImmediate();
    Game::Navigator::Destroy();
    Framework::TimerManager::Destroy();
    Framework::AppLoop::Reset();
  }

  // A door at the origin with a trigger 1 unit deep along the road.
  template <class DoorType>
  std::shared_ptr<DoorType> MakeDoor() {
    auto object = SceneObject::Create("barn door");
    // Kept inactive until the controller, the trigger and the door are all attached, so the door
    // wakes with its neighbours in place.
    object->SetActive(false);
    object->AddComponent<Engine::Animator>()->SetController(DoorController());
    auto box = object->AddComponent<Engine::BoxCollider>();
    // A depth of 1 reaches 0.5 to each side of the door; with a body radius of 0.25, contact
    // begins at 0.75 from the centre.
    box->SetSize({1, 2, 2});
    box->SetIsTrigger(true);
    auto door = object->AddComponent<DoorType>();
    object->SetActive(true);
    objects.push_back(object);
    return door;
  }
  // A character with a body of radius 0.25 that records each door it is let through.
  std::shared_ptr<Game::EntityAgent> Character(const std::string& name, const glm::vec3& at) {
    auto object = SceneObject::Create(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    // Kinematic, so the body goes where its transform is put and neither gravity nor contacts push
    // it.
    object->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto agent = object->AddComponent<Game::EntityAgent>();
    // The name is captured by copy because the callback runs long after this function has
    // returned. The seconds are printed with six decimals, so 1 becomes 1.000000.
    agent->OpenDoor = [this, name](std::string animation, float seconds) {
      greetings.push_back(name + " " + animation + " " + std::to_string(seconds));
      return true;
    };
    objects.push_back(object);
    return agent;
  }
  // The arguments are filled in between creating the action and starting it, so the walk begins
  // with its waypoints and speed already set.
  Framework::ActionHandle Walk(const std::shared_ptr<Game::EntityAgent>& agent) {
    Framework::ActionHandle walk =
        manager.CreateAction(Game::ActionPathMove::StaticType(), agent, false);
    auto args = walk.GetArgs<Game::ActionPathMove::Args>();
    args->SrcWayPointId = 1;
    args->DstWayPointId = 2;
    args->MoveSpeed = 5.0f;
    walk.Start();
    return walk;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  // Needs a door that has an animator; for one without, only PeopleCount can be checked.
  static bool IsOpen(const Game::DoorBase& door) {
    return door.GetSceneObject()->GetComponent<Engine::Animator>()->GetBool(
        Game::DoorBase::sHashIdOpen);
  }

  Engine::Runtime runtime{1};
  Framework::ActionManager manager;
  std::vector<std::shared_ptr<SceneObject>> objects;
  std::vector<std::string> greetings;
};

TEST_F(DoorTest, OpensAsACharacterWalksInAndClosesOnceItIsThrough) {
  auto door = MakeDoor<Game::Door>();
  auto farmer = Character("farmer", {-4, 0, 0});
  Framework::ActionHandle walk = Walk(farmer);
  // The farmer's body reaches the trigger (|x| < 0.75) after 3.25 units and leaves it after 4.75.
  std::vector<bool> open;
  // The road is 8 units long and takes about 80 frames at 0.1 unit each, so 90 frames leave some
  // to spare after the arrival.
  for (int frame = 1; frame <= 90; ++frame) {
    Frames(1);
    open.push_back(IsOpen(*door));
  }
  EXPECT_TRUE(walk.Success());
  // Adding 1 turns an index into a frame number, as index 0 holds frame 1. Contact after 3.25
  // units means 32.5 frames, so the door should open in about frame 33.
  const auto opened = std::find(open.begin(), open.end(), true) - open.begin() + 1;
  // The search starts behind the first open frame, so the shut frames before the farmer's arrival
  // are not taken for the closing.
  const auto closed = std::find(open.begin() + opened, open.end(), false) - open.begin() + 1;
  EXPECT_NEAR(opened, 33, 1) << "opens as the farmer comes in";
  EXPECT_NEAR(closed, 48, 1) << "closes as the farmer leaves";
  // From the closing frame to the end no entry may be open, which rules out a door that flickers.
  EXPECT_TRUE(std::all_of(open.begin() + closed - 1, open.end(), [](bool o) { return !o; }));
  EXPECT_EQ(greetings, std::vector<std::string>{"farmer idle_0 1.000000"});
  EXPECT_EQ(door->PeopleCount(), 0);
}

TEST_F(DoorTest, TwoCharactersEnterOneLeavesAndTheDoorStaysOpenUntilTheSecondLeaves) {
  auto door = MakeDoor<Game::Door>();
  auto first = Character("first", {0, 0, 0});
  // Both bodies start well inside the 0.75 contact distance, so one frame is enough to count the
  // two of them.
  auto second = Character("second", {0.2f, 0, 0});
  Frames(1);
  EXPECT_TRUE(IsOpen(*door));
  EXPECT_EQ(door->PeopleCount(), 2);
  // At 3 units the first body is clear of the trigger while the second stays, which tells a head
  // count from a plain open flag.
  first->GetSceneObject()->GetTransform().SetPosition({3, 0, 0});
  Frames(1);
  EXPECT_EQ(door->PeopleCount(), 1);
  EXPECT_TRUE(IsOpen(*door)) << "one is still inside";
  second->GetSceneObject()->GetTransform().SetPosition({-3, 0, 0});
  Frames(1);
  EXPECT_EQ(door->PeopleCount(), 0);
  EXPECT_FALSE(IsOpen(*door));
  EXPECT_EQ(greetings.size(), 2u);
}

TEST_F(DoorTest, Door2OpensWithoutGreetingAndADoorWithoutAnAnimatorOnlyCounts) {
  auto door = MakeDoor<Game::Door2>();
  auto farmer = Character("farmer", {0, 0, 0});
  Frames(1);
  EXPECT_TRUE(IsOpen(*door));
  EXPECT_TRUE(greetings.empty());

  auto bare = SceneObject::Create("gap");
  objects.push_back(bare);
  bare->GetTransform().SetPosition({10, 0, 0});
  auto box = bare->AddComponent<Engine::BoxCollider>();
  box->SetIsTrigger(true);
  auto counter = bare->AddComponent<Game::Door>();
  // One move takes the farmer out of the first trigger and into the second, so a single frame has
  // to deliver both the leaving and the entering.
  farmer->GetSceneObject()->GetTransform().SetPosition({10, 0, 0});
  Frames(1);
  EXPECT_EQ(counter->PeopleCount(), 1);
  EXPECT_EQ(door->PeopleCount(), 0);
  EXPECT_FALSE(IsOpen(*door));
  // The one greeting comes from the Door without an animator, since the list was still empty after
  // Door2 had opened.
  EXPECT_EQ(greetings.size(), 1u);
}

TEST_F(DoorTest, ACharacterRemovedInsideTheDoorwayLetsItClose) {
  auto door = MakeDoor<Game::Door>();
  auto farmer = Character("farmer", {0, 0, 0});
  Frames(1);
  EXPECT_TRUE(IsOpen(*door));
  // The farmer never walks out, so the count can only fall if the door notices that the body is
  // gone.
  farmer->GetSceneObject()->Destroy();
  Frames(2);
  EXPECT_FALSE(IsOpen(*door));
  EXPECT_EQ(door->PeopleCount(), 0);
}

}  // namespace
