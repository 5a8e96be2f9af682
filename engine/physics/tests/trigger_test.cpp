/*
 * Tests when trigger colliders report objects entering and leaving them, and to whom. Objects
 * built by the fixture carry a recorder that writes each report as a line of text into one shared
 * log. A test moves, disables or destroys objects, runs fixed steps and then takes the log, so
 * each comparison covers just the steps since the last one. Reports come out of the physics step,
 * so a change shows up in the log only after the next step. The expected logs also fix the order
 * of reports: the trigger's own listeners first, then the visitor's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/trigger_listener.h"
#include "engine/scene/component_of.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace TriggerFixture {

// Writes "<its object>: enter|exit <trigger's object> <visitor>" for each report it hears.
class Recorder final : public Engine::ComponentOf<Recorder>, public Engine::TriggerListener {
  ENGINE_OBJECT(Recorder)

 public:
  Recorder() = default;
  Recorder(const Recorder&) = default;

  void OnTriggerEnter(const Engine::TriggerContact& contact) override { Note("enter", contact); }
  void OnTriggerExit(const Engine::TriggerContact& contact) override { Note("exit", contact); }

  // Not owned. It must be set before the first report arrives, because Note uses it without a null
  // check.
  std::vector<std::string>* log = nullptr;
  bool throws = false;

 private:
  // A walker entering the gate gives "gate: enter gate walker" from the gate's recorder and
  // "walker: enter gate walker" from its own.
  void Note(const char* what, const Engine::TriggerContact& contact) {
    log->push_back(GetSceneObject()->GetName() + ": " + what + " " +
                   contact.trigger.GetSceneObject()->GetName() + " " + contact.visitor.GetName());
    // Thrown after the line is written, so the log shows that the listener was called even when it
    // fails.
    if (throws) throw std::runtime_error("listener failed");
  }
};

}  // namespace TriggerFixture

// The name given here is the one the console message uses for this component in the test of the
// throwing listener.
ENGINE_REGISTER(TriggerFixture::Recorder, "Test.TriggerRecorder", Game, .Base<Engine::Component>())

namespace {

using Engine::SceneObject;
using TriggerFixture::Recorder;
using Log = std::vector<std::string>;

constexpr double kStep = 0.02;

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    runtime.GetTime().SetFixedDeltaTime(kStep);
    runtime.AddHook(Engine::FramePhase::FixedStep, "physics", [this] {
      Engine::PhysicsWorld::Step(static_cast<float>(runtime.GetTime().FixedDeltaTime()));
    });
  }
  // Destroy only takes effect at the end of a frame, so one more step is run here. It has to
  // happen in the destructor's body, while the runtime and the log that the recorders point to
  // still exist.
  ~TriggerTest() override {
    for (auto& object : objects) object->Destroy();
    Step();
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Frame(kStep);
  }
  // Hands over the lines gathered so far and leaves the log empty for the next check.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // A 2 x 2 x 2 trigger box at the origin.
  std::shared_ptr<SceneObject> Gate() {
    // The gate has no Rigidbody of its own, which decides what it reports: bodies and controllers,
    // but not fixed scenery.
    auto gate = Listening("gate", {0, 0, 0});
    auto box = gate->AddComponent<Engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    return gate;
  }
  // A small sphere carried by a kinematic body, as a walking character is.
  std::shared_ptr<SceneObject> Walker(const std::string& name, const glm::vec3& at) {
    auto walker = Listening(name, at);
    walker->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    // A kinematic body is not moved by gravity, so the walker stays where the test puts it.
    walker->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    return walker;
  }
  // Base for the other helpers. Each object is also kept in the list so that the destructor can
  // remove it from the world before the next test.
  std::shared_ptr<SceneObject> Listening(const std::string& name, const glm::vec3& at) {
    auto object = SceneObject::Create(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<Recorder>()->log = &log;
    objects.push_back(object);
    return object;
  }
  static void MoveTo(const std::shared_ptr<SceneObject>& object, const glm::vec3& at) {
    object->GetTransform().SetPosition(at);
  }

  Engine::Runtime runtime{1};
  Log log;
  std::vector<std::shared_ptr<SceneObject>> objects;
};

TEST_F(TriggerTest, ABodyWalkingThroughIsReportedOnceInAndOnceOutToBothSides) {
  Gate();
  auto walker = Walker("walker", {-3, 0, 0});
  Step();
  EXPECT_EQ(Take(), Log{});
  // Half a unit per step from x = -3 to x = 3; the sphere overlaps the box for |x| < 1.25.
  std::vector<int> enters, exits;
  // The walker is at x = -1.5 in step 3 and -1 in step 4, so it enters in step 4. It is at 1 in
  // step 8 and 1.5 in step 9, so it leaves in step 9.
  for (int step = 1; step <= 12; ++step) {
    MoveTo(walker, {-3.0f + 0.5f * step, 0, 0});
    Step();
    for (const std::string& line : Take()) {
      if (line == "gate: enter gate walker")
        enters.push_back(step);
      else if (line == "gate: exit gate walker")
        exits.push_back(step);
      else if (line != "walker: enter gate walker" && line != "walker: exit gate walker") {
        ADD_FAILURE() << line;
      }
    }
  }
  // Comparing whole lists checks the number of reports as well as the step, since a repeated one
  // would add an element.
  EXPECT_EQ(enters, std::vector<int>{4});  // x = -1
  EXPECT_EQ(exits, std::vector<int>{9});   // x = 1.5
}

TEST_F(TriggerTest, TwoBodiesAreCountedApartAndAStayIsNotReportedAgain) {
  Gate();
  auto first = Walker("first", {0, 0, 0});
  auto second = Walker("second", {5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Log{"gate: enter gate first", "first: enter gate first"}));
  MoveTo(second, {0.5f, 0, 0});
  // Three steps, yet a single entry is expected: staying inside is not reported again, neither for
  // the second body nor for the first.
  Step(3);
  EXPECT_EQ(Take(), (Log{"gate: enter gate second", "second: enter gate second"}));
  // The second body is still inside, so the first one's exit must be reported on its own and the
  // five steps after it must stay silent.
  MoveTo(first, {-5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Log{"gate: exit gate first", "first: exit gate first"}));
  Step(5);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, ABodyDestroyedOrDisabledInsideLeavesTheTrigger) {
  Gate();
  auto doomed = Walker("doomed", {0, 0, 0});
  auto hidden = Walker("hidden", {0.5f, 0, 0});
  Step();
  Take();
  doomed->Destroy();  // at the end of the frame, after its fixed steps
  // The physics of this frame still finds the body in place, and it is removed only afterwards.
  // The exit therefore comes one step later.
  Step();
  EXPECT_EQ(Take(), Log{});
  Step();
  // The destroyed object's own listener is gone.
  EXPECT_EQ(Take(), Log{"gate: exit gate doomed"});
  hidden->SetActive(false);
  Step();
  // The deactivated one still hears of it.
  EXPECT_EQ(Take(), (Log{"gate: exit gate hidden", "hidden: exit gate hidden"}));
  hidden->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Log{"gate: enter gate hidden", "hidden: enter gate hidden"}));
}

TEST_F(TriggerTest, ATriggerDisabledWhileOccupiedLetsItsVisitorsOutAndInAgain) {
  auto gate = Gate();
  Walker("walker", {0, 0, 0});
  Step();
  Take();
  auto box = gate->GetComponent<Engine::BoxCollider>();
  // Only the collider is switched off. The walker has not moved, but the trigger no longer exists
  // for the physics, so its visitor counts as gone.
  box->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Log{"gate: exit gate walker", "walker: exit gate walker"}));
  Step();
  EXPECT_EQ(Take(), Log{});
  // The walker is still at the origin, so switching the collider back on gives a fresh entry.
  box->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Log{"gate: enter gate walker", "walker: enter gate walker"}));
  // A whole deactivated gate does the same, and its disabled listener still counts the exit.
  gate->SetActive(false);
  Step();
  EXPECT_EQ(Take(), (Log{"gate: exit gate walker", "walker: exit gate walker"}));
}

TEST_F(TriggerTest, SceneryAndOtherTriggersAreNotVisitorsAndTriggersStopNothing) {
  Gate();
  auto wall = Listening("wall", {0.9f, 0, 0});
  wall->AddComponent<Engine::BoxCollider>();  // static: not reported
  // This trigger overlaps the gate and even has a body, but a trigger does not count as a visitor
  // of another trigger. It still reports the ball that falls through it.
  auto other = Listening("other", {-0.5f, 0, 0});
  auto otherBox = other->AddComponent<Engine::BoxCollider>();
  otherBox->SetIsTrigger(true);
  other->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  // A falling ball passes through the gate without slowing.
  auto ball = Listening("ball", {0, 3, 0});
  ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Engine::Rigidbody>();
  // Seventy steps are 1.4 s, in which free fall covers about 9.6 units. Starting from y = 3 the
  // ball ends far below -3, unless something held it up.
  Step(70);
  EXPECT_LT(ball->GetTransform().Position().y, -3.0f);
  // Both triggers are centred at y = 0 and the gate reaches further up and down, so the ball
  // enters the gate first and leaves it last.
  EXPECT_EQ(Take(),
            (Log{"gate: enter gate ball", "ball: enter gate ball", "other: enter other ball",
                 "ball: enter other ball", "other: exit other ball", "ball: exit other ball",
                 "gate: exit gate ball", "ball: exit gate ball"}));
  // Rays pass through triggers.
  Engine::RaycastHit hit;
  // The ray runs along x through the other trigger and the gate, and the first thing it reports is
  // the solid wall inside the gate.
  EXPECT_TRUE(Engine::Physics::Raycast({{-5, 0, 0}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "wall");
}

TEST_F(TriggerTest, ATriggerCarriedByABodyFindsTheSceneryItSweepsOver) {
  auto post = Listening("post", {3, 0, 0});
  post->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto gate = Gate();
  // This body is what makes fixed scenery count. The post has none, and a gate without a body
  // would not report it.
  gate->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  Step();
  EXPECT_EQ(Take(), Log{});
  // The post covers x from 2.75 to 3.25. The gate reached only to 1 before, now covers 1 to 3 and
  // overlaps it, and at x = 5 starts at 4 and is clear again.
  MoveTo(gate, {2, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Log{"gate: enter gate post", "post: enter gate post"}));
  MoveTo(gate, {5, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Log{"gate: exit gate post", "post: exit gate post"}));
}

TEST_F(TriggerTest, ACharacterControllerIsAVisitorAndAThrowingListenerDoesNotStopTheOthers) {
  auto gate = Gate();
  auto sink = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(sink);
  // Set before the second recorder is added, so the one that throws is the first to be called and
  // the others come after it.
  gate->GetComponent<Recorder>()->throws = true;
  auto second = gate->AddComponent<Recorder>();
  second->log = &log;
  auto walker = Listening("walker", {0, -1, 0});
  // No Rigidbody and no collider are added: the controller alone makes the walker a visitor.
  walker->AddComponent<Engine::CharacterController>();
  Step();
  // The gate has two recorders, so its line appears twice: once from the one that throws and once
  // from the one called after it. The walker's own line follows.
  EXPECT_EQ(Take(), (Log{"gate: enter gate walker", "gate: enter gate walker",
                         "walker: enter gate walker"}));
  EXPECT_TRUE(sink->Contains(
      "OnTriggerEnter of Test.TriggerRecorder (object \"gate\") threw: listener failed"));
  // The console is shared by the whole program, so the sink is taken out again before the next
  // test.
  Engine::Console::RemoveSink(sink);
}

}  // namespace
