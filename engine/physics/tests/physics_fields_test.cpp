/*
 * Checks that component fields written in a prefab's JSON reach the live physics objects. The
 * template text goes into a bundle on disk, is loaded back and instantiated, and the getters of
 * the resulting components are compared with the JSON. A downward ray then checks that the
 * collision shapes agree with the fields as well. No simulation step runs in between, so the
 * bodies are still at their authored positions when the ray is cast.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/assets.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"

namespace {

// The children are stacked on the y axis so that one vertical ray crosses them all. From the top
// these are the gate (7.5 to 8.5), the ball, the walker's capsule (0 to 1.5) and the floor, whose
// top is at -0.5 + 0.5 = 0.
const char* const kYard = R"({
  "name": "yard",
  "children": [
    {"name": "floor", "transform": {"position": [0, -0.5, 0]},
     "components": [{"$type": "Engine.BoxCollider", "center": [0, 0, 0], "size": [10, 1, 10]}]},
    {"name": "ball", "transform": {"position": [0, 3, 0]},
     "components": [{"$type": "Engine.SphereCollider", "center": [0, 0.5, 0], "radius": 0.25},
                    {"$type": "Engine.Rigidbody", "mass": 2, "useGravity": false,
                     "isKinematic": false, "velocity": [1, 0, 0]}]},
    {"name": "walker", "components": [{"$type": "Engine.CharacterController",
                                       "center": [0, 0.75, 0], "radius": 0.25, "height": 1.5,
                                       "skinWidth": 0.01}]},
    {"name": "gate", "transform": {"position": [0, 8, 0]},
     "components": [{"$type": "Engine.BoxCollider", "size": [4, 1, 4], "isTrigger": true}]}
  ]
})";

TEST(PhysicsFieldsTest, TemplatesDescribeBodiesCollidersAndControllers) {
  Engine::SceneManager scenes;
  Engine::Testing::TempFolder folder;
  Engine::BundleWriter writer;
  // These steps use ASSERT because each later one depends on the file or object the one before it
  // produced.
  ASSERT_TRUE(writer.Add("yard.prefab", kYard).Ok());
  const std::filesystem::path path = folder / "yard.bundle";
  ASSERT_TRUE(writer.WriteTo(path).Ok());
  auto bundle = Engine::AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(bundle);
  auto yard = bundle->LoadAsset<Engine::ObjectTemplate>("yard.prefab")->Instantiate();
  ASSERT_TRUE(yard);

  auto floor =
      yard->GetTransform().Find("floor")->GetSceneObject()->GetComponent<Engine::BoxCollider>();
  EXPECT_EQ(floor->GetSize(), glm::vec3(10, 1, 10));
  auto ball = yard->GetTransform().Find("ball")->GetSceneObject();
  EXPECT_EQ(ball->GetComponent<Engine::SphereCollider>()->GetRadius(), 0.25f);
  auto body = ball->GetComponent<Engine::Rigidbody>();
  EXPECT_EQ(body->GetMass(), 2.0f);
  // A body falls unless told otherwise, so false here can only come from the JSON.
  EXPECT_FALSE(body->GetUseGravity());
  EXPECT_EQ(body->GetVelocity(), glm::vec3(1, 0, 0));
  auto walker = yard->GetTransform()
                    .Find("walker")
                    ->GetSceneObject()
                    ->GetComponent<Engine::CharacterController>();
  EXPECT_EQ(walker->GetHeight(), 1.5f);
  EXPECT_EQ(walker->GetRadius(), 0.25f);
  EXPECT_EQ(walker->GetSkinWidth(), 0.01f);
  EXPECT_TRUE(yard->GetTransform()
                  .Find("gate")
                  ->GetSceneObject()
                  ->GetComponent<Engine::BoxCollider>()
                  ->IsTrigger());
  // The floor's JSON has no isTrigger field, so this checks the default beside the gate's explicit
  // true.
  EXPECT_FALSE(floor->IsTrigger());

  // The shapes are the ones the fields give: a ray down the middle meets the ball's sphere
  // (top at 3 + 0.5 + 0.25) and then the floor's top, passing through the gate's trigger.
  const auto hits = Engine::Physics::RaycastAll(Engine::Ray({0, 10, 0}, {0, -1, 0}));
  // The size must be asserted before hits[0] and hits[1] are read. The checks below also rely on
  // the hits being ordered from nearest to farthest: 10 - 3.75 = 6.25 for the ball, then 10 - 0 =
  // 10 for the floor.
  ASSERT_EQ(hits.size(), 2u) << "a controller is not a collider, nor a trigger";
  EXPECT_NEAR(hits[0].distance, 6.25f, 1e-3f);
  EXPECT_EQ(hits[0].collider->GetSceneObject()->GetName(), "ball");
  EXPECT_EQ(hits[1].collider->GetSceneObject()->GetName(), "floor");
  EXPECT_NEAR(hits[1].distance, 10.0f, 1e-3f);
  bundle->Unload(true);
}

}  // namespace
