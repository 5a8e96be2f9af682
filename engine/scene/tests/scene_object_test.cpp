/*
 * Checks how trees of scene objects are cloned, woken, searched for components and destroyed.
 * Roots made with Create land in the active scene of the fixture's manager. Probes write their
 * lifecycle callbacks into a shared journal, and TakeJournal returns the lines and empties it. A
 * test of callbacks therefore takes the journal once after building its tree, acts, and then
 * compares what the action alone has logged.
 */
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "probe.h"

using Engine::SceneObject;
using SceneFixture::AddProbe;
using SceneFixture::Ballast;
using SceneFixture::Holder;
using SceneFixture::IWeighted;
using SceneFixture::Probe;
using SceneFixture::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class SceneObjectTest : public ::testing::Test {
 protected:
  // The journal lies outside the fixture, so lines left by an earlier test are dropped before the
  // next one starts.
  void SetUp() override { TakeJournal(); }
  Engine::SceneManager scenes;
};

TEST_F(SceneObjectTest, InstantiateCopiesTheTreeWithItsFieldsAndInnerReferences) {
  auto outside = SceneObject::Create("outside");
  auto original = SceneObject::Create("hero");
  original->SetTag("Player");
  original->SetLayer(5);
  original->GetTransform().SetLocalPosition({1, 2, 3});
  auto arm = SceneObject::Create("arm", original->GetTransform());
  arm->GetTransform().SetLocalScale({2, 2, 2});
  auto hidden = SceneObject::Create("hidden", arm->GetTransform());
  hidden->SetActive(false);
  auto armProbe = AddProbe(*arm, "arm");
  armProbe->value = 7;
  armProbe->SetEnabled(false);
  auto holder = original->AddComponent<Holder>();
  holder->target = outside;
  holder->probe = armProbe;
  holder->anchor = &hidden->GetTransform();
  auto inner = arm->AddComponent<Holder>();
  // This reference points up from a child to the root, so the clone has to redirect references
  // across the whole tree, not just downward.
  inner->target = original;
  TakeJournal();

  auto copy = SceneObject::Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "hero(Clone)");
  EXPECT_EQ(copy->GetTag(), "Player");
  EXPECT_EQ(copy->GetLayer(), 5);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->GetScene(), &scenes.ActiveScene());
  Engine::Transform* copyArm = copy->GetTransform().Find("arm");
  ASSERT_NE(copyArm, nullptr);
  EXPECT_EQ(copyArm->LocalScale(), glm::vec3(2));
  Engine::Transform* copyHidden = copyArm->Find("hidden");
  ASSERT_NE(copyHidden, nullptr);
  EXPECT_FALSE(copyHidden->GetSceneObject()->IsActiveSelf());

  auto copyProbe = copyArm->GetSceneObject()->GetComponent<Probe>();
  ASSERT_NE(copyProbe, armProbe);
  EXPECT_EQ(copyProbe->value, 7);
  EXPECT_EQ(copyProbe->label, "arm");
  EXPECT_FALSE(copyProbe->IsEnabled());
  EXPECT_EQ(TakeJournal(), (Lines{"arm.Awake"}));  // disabled: awake, not enabled

  auto copyHolder = copy->GetComponent<Holder>();
  // A target outside the cloned tree stays shared with the original, while references into the
  // tree lead to the matching parts of the copy.
  EXPECT_EQ(copyHolder->target, outside);
  EXPECT_EQ(copyHolder->probe.lock(), copyProbe);
  EXPECT_EQ(copyHolder->anchor, copyHidden);
  EXPECT_EQ(copyArm->GetSceneObject()->GetComponent<Holder>()->target, copy);

  copyProbe->value = 9;
  copyArm->SetLocalPosition({4, 4, 4});
  EXPECT_EQ(armProbe->value, 7);
  EXPECT_EQ(arm->GetTransform().LocalPosition(), glm::vec3(0));
  EXPECT_EQ(original->GetTransform().ChildCount(), 1u);
}

TEST_F(SceneObjectTest, InstantiateWakesTheCopyOnlyWhenItIsActive) {
  auto original = SceneObject::Create("template");
  // The part gets its probe before the root does, yet the journal below lists the root first:
  // waking runs from parent to child, not in the order of adding.
  AddProbe(*SceneObject::Create("part", original->GetTransform()), "part");
  AddProbe(*original, "root");
  original->SetActive(false);
  auto holder = SceneObject::Create("holder");
  TakeJournal();

  auto idle = SceneObject::Instantiate(*original, &holder->GetTransform());
  // An inactive copy does not even get Awake, unlike a disabled component on an active object,
  // which does.
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(idle->GetTransform().Parent(), &holder->GetTransform());
  idle->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable"}));

  original->DestroyImmediate();
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  EXPECT_EQ(SceneObject::Instantiate(*original), nullptr);
  Engine::Console::RemoveSink(capture);
  EXPECT_TRUE(capture->Contains("destroyed"));
}

TEST_F(SceneObjectTest, ComponentsAreFoundUpAndDownTheTree) {
  auto root = SceneObject::Create("root");
  auto middle = SceneObject::Create("middle", root->GetTransform());
  auto leaf = SceneObject::Create("leaf", middle->GetTransform());
  auto rootWeight = root->AddComponent<Ballast>();
  auto leafWeight = leaf->AddComponent<Ballast>();
  auto leafSecond = leaf->AddComponent<Ballast>();
  auto middleProbe = middle->AddComponent<Probe>();

  EXPECT_EQ(leaf->GetComponent<Ballast>(), leafWeight);
  EXPECT_EQ(leaf->GetComponents<Ballast>().size(), 2u);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), middleProbe);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), middleProbe);
  EXPECT_EQ(root->GetComponentsInChildren<IWeighted>().size(), 3u);
  // The search upward starts at the leaf itself: its two plus the one on the root make three.
  EXPECT_EQ(leaf->GetComponentsInParent<Ballast>().size(), 3u);
  EXPECT_EQ(root->GetComponentInChildren<IWeighted>()->Weight(), 1);
  EXPECT_EQ(root->GetComponentInChildren<Holder>(), nullptr);

  middle->SetActive(false);
  // With middle off, the leaf is inactive in the hierarchy too, so its own components are passed
  // over and the root's is the first match.
  EXPECT_EQ(leaf->GetComponentInParent<Ballast>(), rootWeight);
  EXPECT_EQ(leaf->GetComponentInParent<Ballast>(true), leafWeight);
  EXPECT_EQ(leaf->GetComponentsInParent<Ballast>(true).size(), 3u);
  EXPECT_EQ(root->GetComponentsInChildren<Ballast>(), (std::vector{rootWeight}));
  EXPECT_EQ(root->GetComponentsInChildren<Ballast>(true).size(), 3u);
  EXPECT_EQ(leaf->GetComponent<Ballast>(), leafWeight);  // own components regardless
}

TEST_F(SceneObjectTest, DestroyTakesTheChildrenAlongOnce) {
  auto root = SceneObject::Create("root");
  auto child = SceneObject::Create("child", root->GetTransform());
  AddProbe(*root, "root");
  auto childProbe = AddProbe(*child, "child");
  std::weak_ptr<Probe> watch = childProbe;
  // Dropping the local pointer leaves the tree as the owner, so the weak pointer can show at the
  // end that the component was released although root and child are still held here.
  childProbe.reset();
  TakeJournal();

  root->Destroy();
  // Neither asking for the child as well nor asking twice for the root may repeat a callback.
  child->Destroy();
  root->Destroy();
  EXPECT_EQ(scenes.FindObject("root"), root);  // still there until the end of the frame
  scenes.ProcessDestroys();
  // Every OnDisable comes before the first OnDestroy, each in parent to child order.
  EXPECT_EQ(TakeJournal(),
            (Lines{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
  EXPECT_TRUE(root->IsDestroyed());
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_EQ(root->GetScene(), nullptr);
  EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(child->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(scenes.ActiveScene().RootObjects().empty());
  EXPECT_TRUE(watch.expired());
}

}  // namespace
