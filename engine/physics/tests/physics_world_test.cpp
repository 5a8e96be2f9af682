/*
 * Exercises rigid bodies and character controllers by running real simulation steps and comparing
 * positions and velocities with values worked out by hand. Each test builds its objects in code
 * and advances time through the fixture's runtime, whose fixed-step hook steps the physics world.
 * Character controllers are moved directly by their own calls and need no step for that. The world
 * is reached through static functions, so a setting such as gravity is shared and has to be put
 * back by the test that changes it.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/loop/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using Engine::BoxCollider;
using Engine::CharacterController;
using Engine::ForceMode;
using Engine::PhysicsWorld;
using Engine::Rigidbody;
using Engine::SceneObject;

namespace {

// Fifty steps make one second, and the expected numbers below are worked out from this value.
constexpr double kStep = 0.02;

// A runtime that steps the Bullet world in each fixed step, as the application does.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The hook reads the step length from the runtime each time, so the physics and the clock cannot
  // disagree. It captures this, which holds because the runtime is a member of the same fixture.
  PhysicsWorldTest() {
    runtime.GetTime().SetFixedDeltaTime(kStep);
    runtime.AddHook(Engine::FramePhase::FixedStep, "physics", [this] {
      PhysicsWorld::Step(static_cast<float>(runtime.GetTime().FixedDeltaTime()));
    });
  }

  // One frame of one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Frame(runtime.GetTime().FixedDeltaTime());
  }

  // The box gets no Rigidbody, so it is fixed scenery. Callers may drop the returned pointer, and
  // the floor still holds up what lands on it.
  std::shared_ptr<BoxCollider> Box(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size) {
    auto object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    auto box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  Engine::Runtime runtime{1};
};

TEST_F(PhysicsWorldTest, ABodyFallsOntoTheFloorAndRests) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto ball = SceneObject::Create("ball");
  ball->GetTransform().SetPosition({0, 3, 0});
  ball->AddComponent<Engine::SphereCollider>();  // radius 0.5
  auto body = ball->AddComponent<Rigidbody>();

  // After 0.2 s of free fall the speed is about 9.81 * 0.2 = 1.96 downwards, well past the -1
  // checked below.
  Step(10);
  EXPECT_LT(ball->GetTransform().Position().y, 3.0f) << "falling";
  EXPECT_LT(body->GetVelocity().y, -1.0f);
  // Falling the 2.5 units to the floor takes about 0.7 s, which leaves over two seconds to settle.
  // The centre then rests one radius, 0.5, above the floor's top at y = 0.
  Step(140);  // three seconds in all
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f) << "resting on the floor";
  EXPECT_NEAR(glm::length(body->GetVelocity()), 0.0f, 0.01f);
  EXPECT_NEAR(ball->GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ForceModesAndTheGravitySwitchSetVelocitiesPerStep) {
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    glm::vec3 push;
    bool gravity;
    glm::vec3 afterStep;  // velocity after one fixed step of 0.02 s
  };
  // The speed gained from gravity in one step: -9.81 * 0.02 = -0.1962.
  const float g = -9.81f * static_cast<float>(kStep);
  // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, with the mass left out.
  // Impulse gives 10 / 2 = 5, and VelocityChange adds the full 10. Mass 2 is what tells the modes
  // apart.
  const Case cases[] = {
      {"force over mass and step", ForceMode::Force, 2, {10, 0, 0}, false, {0.1f, 0, 0}},
      {"acceleration over the step", ForceMode::Acceleration, 2, {10, 0, 0}, false, {0.2f, 0, 0}},
      {"impulse over mass", ForceMode::Impulse, 2, {10, 0, 0}, false, {5, 0, 0}},
      {"velocity change", ForceMode::VelocityChange, 2, {10, 0, 0}, false, {10, 0, 0}},
      {"gravity on", ForceMode::Force, 1, {0, 0, 0}, true, {0, g, 0}},
  };
  for (const Case& test : cases) {
    auto object = SceneObject::Create(test.name);
    object->AddComponent<BoxCollider>();
    auto body = object->AddComponent<Rigidbody>();
    ASSERT_TRUE(body->SetMass(test.mass));
    body->SetUseGravity(test.gravity);
    body->AddForce(test.push, test.mode);
    Step();
    const glm::vec3 velocity = body->GetVelocity();
    EXPECT_NEAR(velocity.x, test.afterStep.x, 1e-4f) << test.name;
    EXPECT_NEAR(velocity.y, test.afterStep.y, 1e-4f) << test.name;
    Step();
    // Only x is compared after the second step, because in the gravity case y goes on growing.
    EXPECT_NEAR(body->GetVelocity().x, test.afterStep.x, 1e-4f)
        << test.name << ": a push acts once, a force for one step";
    // Every case creates its box at the origin, so the old one must be gone before the next is
    // added or the two would collide.
    object->DestroyImmediate();
  }
}

TEST_F(PhysicsWorldTest, TheWorldsGravityPullsBodiesThatUseIt) {
  const glm::vec3 earth = PhysicsWorld::Gravity();
  EXPECT_NEAR(earth.y, -9.81f, 1e-5f);
  // Gravity belongs to the world and not to the fixture, so the old value is kept above and
  // restored at the end for the tests that follow.
  PhysicsWorld::SetGravity({0, 0, 5});
  auto object = SceneObject::Create("kite");
  auto body = object->AddComponent<Rigidbody>();
  Step();
  // One step at 5 units per second squared gives 5 * 0.02 = 0.1. The body has no collider and is
  // still simulated.
  EXPECT_NEAR(body->GetVelocity().z, 0.1f, 1e-4f);
  body->SetUseGravity(false);
  Step();
  EXPECT_NEAR(body->GetVelocity().z, 0.1f, 1e-4f) << "switched off";
  PhysicsWorld::SetGravity(earth);
}

TEST_F(PhysicsWorldTest, ASetVelocityMovesTheObjectEachStepAndAMovedObjectTeleports) {
  auto object = SceneObject::Create("cart");
  object->AddComponent<BoxCollider>();
  auto body = object->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 2});
  Step(5);
  // Five steps at 2 units per second cover 5 * 0.02 * 2 = 0.2.
  EXPECT_NEAR(object->GetTransform().Position().z, 0.2f, 1e-4f);
  object->GetTransform().SetPosition({5, 0, 0});
  Step();
  EXPECT_NEAR(object->GetTransform().Position().x, 5.0f, 1e-4f);
  // The teleport put z back to 0 but kept the velocity, so the step after it adds 2 * 0.02 = 0.04.
  EXPECT_NEAR(object->GetTransform().Position().z, 0.04f, 1e-4f);
  EXPECT_FALSE(body->SetMass(0.0f));
  EXPECT_FALSE(body->SetMass(std::nanf("")));
}

TEST_F(PhysicsWorldTest, ACharacterControllerWalksIntoAWallAndSlidesAlongIt) {
  Box("wall", {2, 1, 0}, {1, 2, 20});  // its face at x = 1.5
  auto walker = SceneObject::Create("walker");
  auto controller = walker->AddComponent<CharacterController>();  // radius 0.5, feet at y = 0
  walker->GetTransform().SetPosition({0, 0.1f, 0});
  for (int step = 0; step < 10; ++step) {
    // Unhindered, ten moves would end at x = 2. The wall stops the centre one radius short of its
    // face, at 1.5 - 0.5 = 1, while z still gains the full 10 * 0.2 = 2. Move applies no gravity,
    // so y stays at 0.1.
    controller->Move({0.2f, 0, 0.2f});  // diagonally into the wall
  }
  const glm::vec3 position = walker->GetTransform().Position();
  EXPECT_NEAR(position.x, 1.0f, 0.03f) << "stopped at the wall";
  EXPECT_LE(position.x, 1.0f + 1e-4f) << "never inside it";
  EXPECT_NEAR(position.z, 2.0f, 0.03f) << "slid along it";
  EXPECT_NEAR(position.y, 0.1f, 1e-4f);
  EXPECT_EQ(controller->Move({0.2f, 0, 0}), CharacterController::Sides);
  // The walker is still beside the wall here, but a move parallel to it meets nothing and reports
  // no contact.
  EXPECT_EQ(controller->Move({0, 0, 0.2f}), CharacterController::None);
}

TEST_F(PhysicsWorldTest, ACharacterControllerStandsOnTheFloorAndBodiesMeetIt) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto walker = SceneObject::Create("walker");
  walker->GetTransform().SetPosition({0, 0.5f, 0});
  auto controller = walker->AddComponent<CharacterController>();
  // The move asks for one unit down with only half a unit free, so the floor cuts it short and the
  // result is Below.
  EXPECT_EQ(controller->Move({0, -1, 0}), CharacterController::Below);
  EXPECT_TRUE(controller->IsGrounded());
  EXPECT_NEAR(walker->GetTransform().Position().y, 0.0f, 0.03f);

  auto ball = SceneObject::Create("ball");
  ball->GetTransform().SetPosition({0, 4, 0});
  ball->AddComponent<Engine::SphereCollider>();
  ball->AddComponent<Rigidbody>();
  Step(150);
  // The capsule reaches from y = 0 to y = 2 and the ball's radius is 0.5, which puts its centre at
  // 2.5. The ball is dropped exactly over the capsule's axis, so it does not roll off.
  EXPECT_NEAR(ball->GetTransform().Position().y, 2.5f, 0.05f) << "resting on the capsule's top";
}

}  // namespace
