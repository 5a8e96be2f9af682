/*
 * Checks Euler conversion, placement and hierarchy of transforms against values worked out by
 * hand. The Euler tests need no scene, while the others use a fixture whose manager supplies the
 * active scene that new roots join. Vectors are compared within a small tolerance, and rotations
 * through the axes they turn or through a comparison that ignores the quaternion's sign.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/console.h"
#include "engine/scene/euler_angles.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

using Engine::SceneObject;
using Engine::Transform;

namespace {

constexpr float kEpsilon = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kEpsilon);
  EXPECT_NEAR(actual.y, expected.y, kEpsilon);
  EXPECT_NEAR(actual.z, expected.z, kEpsilon);
}

// A quaternion and its negation describe the same rotation, so a dot product of -1 counts as equal
// just like 1.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < kEpsilon;
}

class TransformTest : public ::testing::Test {
 protected:
  Engine::SceneManager scenes;
};

TEST(EulerAnglesTest, TurnAboutZThenXThenY) {
  struct Case {
    glm::vec3 euler, forward, up;
  };
  // Forward starts as +Z and up as +Y. For 90, 90, 0 the pitch first turns forward to -Y and up to
  // +Z, then the yaw takes up on to +X and leaves forward alone. With the yaw first, forward would
  // end at +X instead.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // X before Y
      {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // Z before Y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    const glm::quat rotation = Engine::EulerToRotation(c.euler);
    ExpectNear(rotation * glm::vec3(0, 0, 1), c.forward);
    ExpectNear(rotation * glm::vec3(0, 1, 0), c.up);
  }
}

TEST(EulerAnglesTest, ReadBackIsInRangeAndTheSameRotation) {
  ExpectNear(Engine::RotationToEuler(Engine::EulerToRotation({30, 45, 60})), {30, 45, 60});
  // Angles come back wrapped into one turn: -30 reads as 330, -10 as 350 and 370 as 10.
  ExpectNear(Engine::RotationToEuler(Engine::EulerToRotation({-30, -10, 370})), {330, 350, 10});
  // At a pitch of 90 or -90, yaw and roll turn about the same axis, and 180, 0, 180 equals a plain
  // yaw of 180. The angles may thus come back different, so the rotations are compared.
  for (const glm::vec3 euler : {glm::vec3(90, 30, 20), glm::vec3(-90, 200, 45),
                                glm::vec3(180, 0, 180), glm::vec3(12, 250, 300)}) {
    const glm::quat rotation = Engine::EulerToRotation(euler);
    const glm::vec3 back = Engine::RotationToEuler(rotation);
    EXPECT_TRUE(SameRotation(Engine::EulerToRotation(back), rotation)) << back.x << "," << back.y;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(back[axis], 0.0f);
      EXPECT_LT(back[axis], 360.0f);
    }
  }
}

TEST_F(TransformTest, WorldValuesComposeDownTheChain) {
  auto parent = SceneObject::Create("parent");
  Transform& p = parent->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  auto child = SceneObject::Create("child", p);
  Transform& c = child->GetTransform();
  c.SetLocalPosition({1, 0, 0});
  c.SetLocalEulerAngles({90, 0, 0});

  // The local offset 1, 0, 0 is scaled to 2, 0, 0, the yaw of 90 turns it to 0, 0, -2, and the
  // parent's position brings it to 10, 0, -2.
  ExpectNear(c.Position(), {10, 0, -2});
  ExpectNear(c.LossyScale(), {2, 2, 2});
  ExpectNear(c.Forward(), {0, -1, 0});
  ExpectNear(c.Right(), {0, 0, -1});
  ExpectNear(c.EulerAngles(), {90, 90, 0});
  ExpectNear(p.InverseTransformPoint(p.TransformPoint({3, 4, 5})), {3, 4, 5});

  c.SetPosition({0, 5, 0});
  ExpectNear(c.Position(), {0, 5, 0});
  // Going back, 0, 5, 0 lies at -10, 5, 0 from the parent; undoing the yaw gives 0, 5, -10 and
  // halving gives the local value.
  ExpectNear(c.LocalPosition(), {0, 2.5f, -5});
  c.SetRotation(glm::quat(1, 0, 0, 0));
  ExpectNear(c.Forward(), {0, 0, 1});
  // An identity world rotation has to cancel the parent's yaw of 90, so the local yaw is -90, read
  // back as 270.
  ExpectNear(c.LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  auto parent = SceneObject::Create("parent");
  parent->GetTransform().SetLocalPosition({5, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 1, 1});
  auto kept = SceneObject::Create("kept");
  kept->GetTransform().SetLocalPosition({1, 2, 3});
  auto local = SceneObject::Create("local");
  local->GetTransform().SetLocalPosition({1, 2, 3});

  ASSERT_TRUE(kept->GetTransform().SetParent(&parent->GetTransform()));
  ExpectNear(kept->GetTransform().Position(), {1, 2, 3});
  ExpectNear(kept->GetTransform().Up(), {0, 1, 0});
  EXPECT_EQ(kept->GetTransform().Parent(), &parent->GetTransform());

  ASSERT_TRUE(local->GetTransform().SetParent(&parent->GetTransform(), false));
  ExpectNear(local->GetTransform().LocalPosition(), {1, 2, 3});
  // Scale makes 1, 2, 3 into 2, 2, 3, the roll of 90 turns that to -2, 2, 3, and the parent adds 5
  // to x.
  ExpectNear(local->GetTransform().Position(), {5 - 2, 2, 3});

  ASSERT_TRUE(kept->GetTransform().SetParent(nullptr));
  // A root has no parent to be relative to, so its local position equals the world position that
  // was kept.
  ExpectNear(kept->GetTransform().LocalPosition(), {1, 2, 3});
  EXPECT_EQ(kept->GetScene(), &scenes.ActiveScene());
  EXPECT_EQ(scenes.ActiveScene().RootObjects().back(), kept);
}

TEST_F(TransformTest, SetParentRefusesCyclesAndDestroyedParents) {
  auto root = SceneObject::Create("root");
  auto child = SceneObject::Create("child", root->GetTransform());
  auto gone = SceneObject::Create("gone");
  gone->DestroyImmediate();
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);

  EXPECT_FALSE(root->GetTransform().SetParent(&child->GetTransform()));
  EXPECT_FALSE(root->GetTransform().SetParent(&root->GetTransform()));
  EXPECT_FALSE(child->GetTransform().SetParent(&gone->GetTransform()));
  EXPECT_EQ(SceneObject::Create("orphan", gone->GetTransform()), nullptr);
  Engine::Console::RemoveSink(capture);
  // One error for each refusal, the failed Create included.
  EXPECT_EQ(capture->Lines().size(), 4u);
  EXPECT_EQ(child->GetTransform().Parent(), &root->GetTransform());
  EXPECT_EQ(root->GetTransform().Parent(), nullptr);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
  auto root = SceneObject::Create("root");
  Transform& r = root->GetTransform();
  auto a = SceneObject::Create("a", r);
  auto b = SceneObject::Create("b", r);
  auto c = SceneObject::Create("c", r);
  auto deep = SceneObject::Create("deep", b->GetTransform());
  deep->SetActive(false);
  auto leaf = SceneObject::Create("leaf", deep->GetTransform());

  // The order goes from a, b, c to c, a, b, and then to c, b, a because 99 is clamped to the last
  // index, 2.
  c->GetTransform().SetAsFirstSibling();
  a->GetTransform().SetSiblingIndex(99);
  EXPECT_EQ(r.GetChild(0), &c->GetTransform());
  EXPECT_EQ(r.GetChild(1), &b->GetTransform());
  EXPECT_EQ(r.GetChild(2), &a->GetTransform());
  EXPECT_EQ(r.GetChild(3), nullptr);
  EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 2u);

  EXPECT_EQ(r.Find("b/deep/leaf"), &leaf->GetTransform());
  EXPECT_EQ(r.Find("b"), &b->GetTransform());
  EXPECT_EQ(r.Find("b/missing"), nullptr);
  EXPECT_EQ(r.Find("b//leaf"), nullptr);
  EXPECT_EQ(r.Find(""), nullptr);
  EXPECT_EQ(&leaf->GetTransform().Root(), &r);
  EXPECT_TRUE(leaf->GetTransform().IsChildOf(b->GetTransform()));

  auto second = SceneObject::Create("second");
  second->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(scenes.ActiveScene().RootObjects().front(), second);
}

TEST_F(TransformTest, LookAtTurnsForwardToThePoint) {
  auto eye = SceneObject::Create("eye");
  eye->GetTransform().SetPosition({1, 1, 1});
  eye->GetTransform().LookAt({1, 1, 5});
  ExpectNear(eye->GetTransform().Forward(), {0, 0, 1});
  eye->GetTransform().LookAt({4, 5, 1});
  // The offset is 3, 4, 0 with length 5, which gives 0.6, 0.8, 0.
  ExpectNear(eye->GetTransform().Forward(), {0.6f, 0.8f, 0});
  eye->GetTransform().LookAt({1, 9, 1});  // straight up, parallel to the default up
  ExpectNear(eye->GetTransform().Forward(), {0, 1, 0});
}

}  // namespace
