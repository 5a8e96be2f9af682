/*
 * Tests the entity agent, the two-route bus and the guest vehicle inside the shared frame loop.
 * The bus and vehicle fixtures attach the component to a scene object and record its callbacks as
 * strings; a test calls Init, runs frames and reads the position and the list. The bus moves by
 * elapsed time and the vehicle by a fixed step per frame, so their frame counts are worked out
 * differently.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/console.h"
#include "game/navigation/entity_agent.h"
#include "game/navigation/more_people_bus_move.h"
#include "game/navigation/propaganda_guest_vehicle.h"
#include "mover_fixture.h"

namespace NavigationTest {
namespace {

using ::testing::ElementsAre;

// The console's lines while it lives.
class Captured {
 public:
  // mSink is built before this body runs, though it is declared below, so the sink is ready to be
  // registered.
  Captured() { Engine::Console::AddSink(mSink); }
  ~Captured() { Engine::Console::RemoveSink(mSink); }
  bool Contains(std::string_view text) const { return mSink->Contains(text); }

 private:
  std::shared_ptr<Engine::CaptureSink> mSink = std::make_shared<Engine::CaptureSink>();
};

TEST_F(MoverFixture, AnEntityKeepsItsLocalPlaceUnderAMovedParentAndNeedsNoAnimator) {
  auto parent = Engine::SceneObject::Create("cart");
  parent->GetTransform().SetPosition({100, 0, 0});
  auto child = Engine::SceneObject::Create("rider", parent->GetTransform());
  auto entity = child->AddComponent<Game::EntityAgent>();
  entity->SetPosition({1, 2, 3});
  EXPECT_EQ(entity->Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(child->GetTransform().Position(), glm::vec3(101, 2, 3));
  EXPECT_EQ(entity->GetAnimatorSpeed(), 0.0f);
  entity->SetAnimatorBool(7, true);
  EXPECT_EQ(entity->GetCurrentAnimatorStateInfo(0).length, 0.0f);
  EXPECT_TRUE(entity->ControllerName().empty());
  entity->Init(42);
  EXPECT_EQ(entity->Id, 42u);
  entity->Clear();
  EXPECT_EQ(entity->Id, 0u);
  parent->Destroy();
}

class BusTest : public MoverFixture {
 protected:
  BusTest() {
    object = Engine::SceneObject::Create("bus");
    bus = object->AddComponent<Game::MorePeopleBusMove>();
    bus->OnWait = [this] { calls.push_back("wait"); };
    bus->OnLeave = [this] { calls.push_back("leave"); };
    bus->onComplete = [this] { calls.push_back("complete"); };
  }
  // The callbacks write to calls, a member of this fixture, so Destroy is called while that member
  // still exists.
  ~BusTest() override { object->Destroy(); }

  std::shared_ptr<Engine::SceneObject> object;
  std::shared_ptr<Game::MorePeopleBusMove> bus;
  std::vector<std::string> calls;
};

TEST_F(BusTest, DrivesToTheStopWaitsAndDrivesOnToTheEnd) {
  bus->Speed = 4.0f;  // one unit a quarter-second frame
  ASSERT_TRUE(bus->Init(Game::MorePeopleBusMove::Route{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                        Game::MorePeopleBusMove::Route{{2, 0, 1}, {2, 0, 2}}, 500));
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0, 0, 0));
  int frames = 0;
  // The cap of 100 frames turns a bus that does not arrive into a failed check instead of an
  // endless loop.
  while (calls.empty() && frames < 100) {
    Frame(0.25);
    ++frames;
  }
  EXPECT_THAT(calls, ElementsAre("wait"));
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(2, 0, 0)) << "at the third point";
  EXPECT_FALSE(bus->IsMoving());
  // The wait began before this frame's timers advanced: its 500 ms are this frame's and the next.
  Frame(0.25);
  EXPECT_THAT(calls, ElementsAre("wait", "leave"));
  for (int i = 0; i < 20; ++i) Frame(0.25);
  EXPECT_THAT(calls, ElementsAre("wait", "leave", "complete"));
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(2, 0, 2));
}

TEST_F(BusTest, AStepLongerThanTheWayLeftSnapsToThePoint) {
  // 100 units a second for 0.1 s is a step of 10, but the second point is 3 away: the bus has to
  // stop there rather than at x = 10.
  bus->Speed = 100.0f;
  ASSERT_TRUE(bus->Init(Game::MorePeopleBusMove::Route{{0, 0, 0}, {3, 0, 0}},
                        Game::MorePeopleBusMove::Route{{9, 0, 0}}, 0));
  Frame(0.1);  // on the first point: advances to the second
  EXPECT_EQ(bus->WayIndex(), 1);
  Frame(0.1);
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(3, 0, 0));
}

TEST_F(BusTest, MissingRoutesAreRefusedAndAnOverrunStopsWithALine) {
  // A missing route and an empty one differ: std::nullopt makes Init return false, while two empty
  // routes are accepted, and then the first frame stops the bus and writes the line with length 0
  // and position 0.
  EXPECT_FALSE(bus->Init(std::nullopt, Game::MorePeopleBusMove::Route{}, 0));
  EXPECT_FALSE(bus->Init(Game::MorePeopleBusMove::Route{}, std::nullopt, 0));
  Captured capture;
  ASSERT_TRUE(bus->Init(Game::MorePeopleBusMove::Route{}, Game::MorePeopleBusMove::Route{}, 0));
  Frame(0.1);
  EXPECT_FALSE(bus->IsMoving());
  EXPECT_TRUE(capture.Contains("obr-- 巴士移动出错！总长度：0,当前位置：0"));
}

class VehicleTest : public MoverFixture {
 protected:
  VehicleTest() {
    object = Engine::SceneObject::Create("van");
    vehicle = object->AddComponent<Game::PropagandaGuestVehicle>();
    vehicle->offsetNeed = {1, 0, 0};
    vehicle->aniName = "Unload";
    vehicle->OnArrive = [this] { calls.push_back("arrive"); };
    vehicle->OnWait = [this] { calls.push_back("wait"); };
    vehicle->OnLeave = [this] { calls.push_back("leave"); };
  }
  ~VehicleTest() override { object->Destroy(); }

  std::shared_ptr<Engine::SceneObject> object;
  std::shared_ptr<Game::PropagandaGuestVehicle> vehicle;
  std::vector<std::string> calls;
};

TEST_F(VehicleTest, DrivesPerFrameToTheLineAndBackThroughItsPhases) {
  // Created before Init so that it holds the lines of the whole run; the loop at the end looks for
  // their presence, not their order.
  Captured capture;
  ASSERT_TRUE(vehicle->Init({0, 0, 0}, {-1, 0, 0}, "RIGHT"));
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(-1, 0, 0));
  int frames = 0;
  while (calls.empty() && frames < 100) {
    Frame(frames % 2 ? 0.05 : 0.2);  // the frame time does not matter
    ++frames;
  }
  EXPECT_EQ(frames, 20) << "0.1 a frame from -1 to the line at 1";
  EXPECT_THAT(calls, ElementsAre("arrive"));
  Frame(0.1);
  EXPECT_THAT(calls, ElementsAre("arrive", "arrive")) << "level-triggered";
  calls.clear();
  vehicle->PlayAnimation();
  EXPECT_TRUE(capture.Contains("No Animation"));
  // Nothing plays without an Animator, yet the timer of waitDuration still ends the phase, after
  // five frames of 0.1 s.
  for (int i = 0; i < 5; ++i) Frame(0.1);  // 500 ms of animation
  EXPECT_TRUE(vehicle->animationComplete);
  EXPECT_EQ(calls.back(), "arrive") << "the vehicle moved before the timers in that frame";
  Frame(0.1);
  EXPECT_EQ(calls.back(), "wait");
  while (!vehicle->waitComplete && frames < 200) {
    Frame(0.1);
    ++frames;
  }
  calls.clear();
  // The way back is as long as the way out, 20 frames at 0.1 a frame, so 30 leave room for it.
  for (int i = 0; i < 30; ++i) Frame(0.1);
  EXPECT_TRUE(vehicle->leaveComplete);
  EXPECT_EQ(calls.back(), "leave");
  for (const char* line : {"Arrive movement complete is True", "Wait complete is True",
                           "Leave complete is True", "Animation complete is True",
                           "Arrive movement complete is False"}) {
    EXPECT_TRUE(capture.Contains(line)) << line;
  }
}

TEST_F(VehicleTest, AnUnknownDirectionKeepsTheLastOneAndAnAnimatorPlaysTheState) {
  vehicle->offsetNeed = {0, -1, 0};
  ASSERT_TRUE(vehicle->Init({0, 0, 0}, {0, 0, 0}, "down"));
  // The second Init puts the van back at the origin and does not know the word, so Down from the
  // first stays in force: one frame gives y = -0.1.
  ASSERT_TRUE(vehicle->Init({0, 0, 0}, {0, 0, 0}, "sideways"));
  Frame(0.1);
  EXPECT_NEAR(object->GetTransform().Position().y, -0.1f, 1e-6f);
  // Added after Init and switched off, so PlayAnimation cannot rely on what Init found and has to
  // enable the animator itself.
  auto animator = object->AddComponent<Engine::Animator>();
  animator->SetEnabled(false);
  Captured capture;
  vehicle->PlayAnimation();
  EXPECT_TRUE(animator->IsEnabled());
  EXPECT_TRUE(capture.Contains("Animation played"));
}

}  // namespace
}  // namespace NavigationTest
