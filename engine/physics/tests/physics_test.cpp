/*
 * Checks the scene queries against real colliders placed in a scene. A table of single-shape cases
 * pins down where a ray meets each shape, including turned, scaled and offset ones. The tests
 * after it put several colliders in one scene to check which is chosen, what the layer mask and
 * the active state leave out, and how a point test ranks flat shapes.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::SceneObject;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Makes an object with one collider of type T at the position. The collider is returned so that a
// case can go on to change its size or transform.
template <class T>
std::shared_ptr<T> Place(const std::string& name, const glm::vec3& position) {
  auto object = SceneObject::Create(name);
  object->GetTransform().SetPosition(position);
  return object->AddComponent<T>();
}

class PhysicsTest : public ::testing::Test {
 protected:
  Engine::SceneManager scenes;
};

// One row of the ray table. The build function runs only when its row is reached; distance and
// normal are read only for rows that expect a hit.
struct RayCase {
  const char* name;
  std::function<void()> build;
  Ray ray;
  float maxDistance;
  bool hits;
  float distance;
  glm::vec3 normal;
};

TEST_F(PhysicsTest, RaysMeetEachShapeWhereItsTransformPlacesIt) {
  const glm::vec3 forward{0, 0, 1};
  const RayCase cases[] = {
      {"unit box ahead",
       [] {
         // The unit box reaches 0.5 from its centre, so its front face is at 5 - 0.5 = 4.5.
         Place<Engine::BoxCollider>("box", {0, 0, 5});
       },
       Ray({0, 0, 0}, forward),
       Physics::kInfinity,
       true,
       4.5f,
       {0, 0, -1}},
      {"box beyond the distance",
       [] {
         // The front face at 4.5 is just past the limit of 4.4; the limit applies to the surface,
         // not to the centre.
         Place<Engine::BoxCollider>("box", {0, 0, 5});
       },
       Ray({0, 0, 0}, forward),
       4.4f,
       false,
       0,
       {}},
      {"box behind the ray",
       [] {
         Place<Engine::BoxCollider>("box", {0, 0, -5});
       },
       Ray({0, 0, 0}, forward),
       Physics::kInfinity,
       false,
       0,
       {}},
      {"ray starting inside a box",
       [] {
         // A ray that starts inside a shape does not hit it from within.
         Place<Engine::BoxCollider>("box", {0, 0, 0});
       },
       Ray({0, 0, 0}, forward),
       Physics::kInfinity,
       false,
       0,
       {}},
      {"long box turned upright",
       [] {
         // Turned 90 degrees about z, the long side stands upright and covers y from -2 to 2, so a
         // ray at y = 1.5 meets the side at x = -0.5. Without the turn the box would end at y =
         // 0.5 and be missed.
         auto box = Place<Engine::BoxCollider>("box", {0, 0, 0});
         box->SetSize({4, 1, 1});
         box->GetTransform()->SetEulerAngles({0, 0, 90});
       },
       Ray({-5, 1.5f, 0}, {1, 0, 0}),
       Physics::kInfinity,
       true,
       4.5f,
       {-1, 0, 0}},
      {"scaled box with an offset centre",
       [] {
         // The scale acts on the centre as well as the size: the centre moves to z = 2, the half
         // depth becomes 1 and the front face is at z = 1, which is 6 from the origin at -5.
         auto box = Place<Engine::BoxCollider>("box", {0, 0, 0});
         box->SetCenter({0, 0, 1});
         box->GetTransform()->SetLocalScale({2, 2, 2});
       },
       Ray({0, 0, -5}, forward),
       Physics::kInfinity,
       true,
       6,
       {0, 0, -1}},
      {"sphere grown by its largest scale",
       [] {
         // The radius follows the largest factor, 3, although the ray runs along z, where the
         // scale is 1: 10 - 3 = 7.
         auto sphere = Place<Engine::SphereCollider>("sphere", {0, 0, 10});
         sphere->SetRadius(1);
         sphere->GetTransform()->SetLocalScale({1, 3, 1});
       },
       Ray({0, 0, 0}, forward),
       Physics::kInfinity,
       true,
       7,
       {0, 0, -1}},
      {"sphere passed beside",
       [] {
         // The ray passes 0.6 from the centre, outside the default radius of 0.5.
         Place<Engine::SphereCollider>("sphere", {0, 0, 10});
       },
       Ray({0.6f, 0, 0}, forward),
       Physics::kInfinity,
       false,
       0,
       {}},
      {"flat box facing the ray",
       [] {
         // A size of 2 reaches 1 each way, so a ray 0.9 off in both x and y still lands near the
         // corner.
         Place<Engine::BoxCollider2D>("flat", {0, 0, 5})->SetSize({2, 2});
       },
       Ray({0.9f, -0.9f, 0}, forward),
       Physics::kInfinity,
       true,
       5,
       {0, 0, -1}},
      {"flat box seen edge on",
       [] {
         // The ray runs within the plane of the box, which has no thickness to meet.
         Place<Engine::BoxCollider2D>("flat", {0, 0, 0});
       },
       Ray({-5, 0, 0}, {1, 0, 0}),
       Physics::kInfinity,
       false,
       0,
       {}},
      {"flat box hit from behind, flattened in z",
       [] {
         // A z scale of 0 must not spoil the test of a shape that has no depth anyway. The ray
         // comes from the far side, so the normal is +z, facing it.
         auto flat = Place<Engine::BoxCollider2D>("flat", {0, 0, 5});
         flat->GetTransform()->SetLocalScale({1, 1, 0});
       },
       Ray({0, 0, 10}, -forward),
       Physics::kInfinity,
       true,
       5,
       {0, 0, 1}},
      {"disc with an offset",
       [] {
         // The offset puts the centre at (3, 1, 5); the ray passes 0.4 beside it.
         Place<Engine::CircleCollider2D>("disc", {3, 0, 5})->SetOffset({0, 1});
       },
       Ray({3.4f, 1, 0}, forward),
       Physics::kInfinity,
       true,
       5,
       {0, 0, -1}},
      {"disc missed just outside",
       [] {
         Place<Engine::CircleCollider2D>("disc", {3, 0, 5});
       },
       Ray({3.51f, 0, 0}, forward),
       Physics::kInfinity,
       false,
       0,
       {}},
      {"disc turned to face sideways",
       [] {
         // The turn about y makes the disc face along x, so a ray along x meets it 0.4 above its
         // centre.
         auto disc = Place<Engine::CircleCollider2D>("disc", {5, 0, 0});
         disc->GetTransform()->SetEulerAngles({0, 90, 0});
       },
       Ray({0, 0.4f, 0}, {1, 0, 0}),
       Physics::kInfinity,
       true,
       5,
       {-1, 0, 0}},
  };
  for (const RayCase& c : cases) {
    // Every row gets its own scene manager, so that colliders built for earlier rows are not met
    // by this ray.
    Engine::SceneManager fresh;
    c.build();
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.hits) << c.name;
    if (!c.hits) continue;
    ASSERT_NE(hit.collider, nullptr) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, kTolerance) << c.name;
    // The point must lie on the ray at the expected distance, so a right distance with a wrong
    // point still fails.
    ExpectNear(hit.point, c.ray.GetPoint(c.distance), c.name);
    ExpectNear(hit.normal, c.normal, c.name);
  }
}

TEST_F(PhysicsTest, TheNearestActiveColliderInTheMaskIsHit) {
  // The farthest is placed first, so an answer that merely followed the order of creation would
  // fail.
  auto far = Place<Engine::BoxCollider>("far", {0, 0, 9});
  auto middle = Place<Engine::SphereCollider>("middle", {0, 0, 6});
  auto near = Place<Engine::BoxCollider2D>("near", {0, 0, 3});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  auto nearestName = [&ray](int mask) {
    RaycastHit hit;
    return Physics::Raycast(ray, hit, Physics::kInfinity, mask)
               ? hit.collider->GetSceneObject()->GetName()
               : std::string("none");
  };
  EXPECT_EQ(nearestName(Physics::kAllLayers), "near");

  std::vector<std::string> order;
  for (const RaycastHit& hit : Physics::RaycastAll(ray)) {
    order.push_back(hit.collider->GetSceneObject()->GetName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"near", "middle", "far"}));

  // From here each step takes away the nearest collider left, by a different means: the component
  // disabled, the object made inactive, the layer masked out, the object destroyed.
  near->SetEnabled(false);
  EXPECT_EQ(nearestName(Physics::kAllLayers), "middle");
  middle->GetSceneObject()->SetActive(false);
  EXPECT_EQ(nearestName(Physics::kAllLayers), "far");
  far->GetSceneObject()->SetLayer(4);
  // Every bit but that of layer 4 is set, and the only active collider is on layer 4.
  EXPECT_EQ(nearestName(~(1 << 4)), "none");
  EXPECT_EQ(nearestName(1 << 4), "far");
  far->GetSceneObject()->Destroy();
  scenes.ProcessDestroys();
  EXPECT_EQ(nearestName(Physics::kAllLayers), "none");

  RaycastHit untouched;
  // A zero direction and a negative distance both count as a miss, and the hit passed in keeps its
  // null collider.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), untouched));
  EXPECT_FALSE(Physics::Raycast(ray, untouched, -1));
  EXPECT_EQ(untouched.collider, nullptr);
}

TEST_F(PhysicsTest, APointTestFindsTheNearestShapeHoldingThePoint) {
  Place<Engine::BoxCollider>("box", {10, 0, 0})->SetSize({2, 2, 2});
  Place<Engine::CircleCollider2D>("low disc", {0, 0, 1})->SetRadius(2);
  Place<Engine::BoxCollider2D>("high card", {0, 0, 4})->SetSize({1, 1});

  RaycastHit hit;
  // The box spans 9 to 11 in x and -1 to 1 in y and z. A point inside a solid shape is at distance
  // 0.
  ASSERT_TRUE(Physics::OverlapPoint({10.9f, -0.9f, 0.5f}, hit));
  EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "box");
  EXPECT_EQ(hit.distance, 0);

  // Flat shapes hold a point by its place across their face, whatever its depth. The card is 1
  // away (4 - 3) and the disc 2 (3 - 1), so the card wins, and the hit point is moved onto it at z
  // = 4.
  ASSERT_TRUE(Physics::OverlapPoint({0.2f, 0.2f, 3}, hit));  // over both flat shapes
  EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "high card");
  EXPECT_NEAR(hit.distance, 1, kTolerance);
  ExpectNear(hit.point, {0.2f, 0.2f, 4}, "card point");

  // At x = 1.5 the point is past the card's half width of 0.5 but within the disc's radius of 2.
  ASSERT_TRUE(Physics::OverlapPoint({1.5f, 0, 3}, hit));  // outside the card
  EXPECT_EQ(hit.collider->GetSceneObject()->GetName(), "low disc");
  EXPECT_NEAR(hit.distance, 2, kTolerance);

  EXPECT_FALSE(Physics::OverlapPoint({5, 5, 0}, hit));
}

}  // namespace
