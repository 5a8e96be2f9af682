/*
 * Checks how SetLayer writes a layer number to one scene object or to its whole subtree. Each test
 * starts from a fresh tree of five objects plus a separate root. The first two compare the layers
 * of all six at once, so a write that strays outside the subtree fails just as a missing one does.
 */
#include "framework/services/scene_object_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using Engine::SceneObject;
using Framework::SceneObjectExtensions;

namespace {

// root -> (a -> (a1, a2), b); other is a separate root.
class SceneObjectExtensionsTest : public ::testing::Test {
 protected:
  // Declared first because members are built in declaration order and destroyed in reverse: it
  // exists before the objects and outlives them.
  Engine::SceneManager scenes;
  std::shared_ptr<SceneObject> root = SceneObject::Create("root");
  std::shared_ptr<SceneObject> a = SceneObject::Create("a", root->GetTransform());
  std::shared_ptr<SceneObject> a1 = SceneObject::Create("a1", a->GetTransform());
  std::shared_ptr<SceneObject> a2 = SceneObject::Create("a2", a->GetTransform());
  std::shared_ptr<SceneObject> b = SceneObject::Create("b", root->GetTransform());
  std::shared_ptr<SceneObject> other = SceneObject::Create("other");

  std::vector<int> Layers() const {
    // Expected vectors follow this order: root, a, a1, a2, b, other.
    return {root->GetLayer(), a->GetLayer(), a1->GetLayer(),
            a2->GetLayer(),   b->GetLayer(), other->GetLayer()};
  }
};

}  // namespace

TEST_F(SceneObjectExtensionsTest, TheHierarchyFlagReachesEveryDescendant) {
  SceneObjectExtensions::SetLayer(a.get(), 5, true);
  EXPECT_EQ(Layers(), (std::vector<int>{0, 5, 5, 5, 0, 0}));
  SceneObjectExtensions::SetLayer(root.get(), 7, true);
  EXPECT_EQ(Layers(), (std::vector<int>{7, 7, 7, 7, 7, 0}));
}

TEST_F(SceneObjectExtensionsTest, WithoutTheFlagOnlyTheObjectChanges) {
  SceneObjectExtensions::SetLayer(root.get(), 3, false);
  EXPECT_EQ(Layers(), (std::vector<int>{3, 0, 0, 0, 0, 0}));
  // A null object must be tolerated; there is nothing to compare, so returning normally is the
  // check.
  SceneObjectExtensions::SetLayer(nullptr, 3, true);
}

TEST_F(SceneObjectExtensionsTest, DestroyedObjectsInTheTreeAreSkippedSafely) {
  a1->DestroyImmediate();
  SceneObjectExtensions::SetLayer(root.get(), 2, true);
  EXPECT_EQ(a->GetLayer(), 2);
  EXPECT_EQ(a2->GetLayer(), 2);
  // The test's shared_ptr keeps the destroyed a1 readable, and a direct call still sets its layer.
  SceneObjectExtensions::SetLayer(a1.get(), 4, true);
  EXPECT_EQ(a1->GetLayer(), 4);
}
