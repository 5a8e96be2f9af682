/*
 * Checks when the engine calls component hooks by comparing the exact lines that Probes write to
 * one process-wide journal. A test builds objects in its own SceneManager, runs frames by hand and
 * calls TakeJournal, which also empties the journal, so an expectation covers only what happened
 * since the last take. Actions stored in a Probe's `on` map change the scene from inside a hook,
 * which tests changes made in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "probe.h"

using Engine::SceneObject;
using SceneFixture::AddProbe;
using SceneFixture::Mover;
using SceneFixture::Probe;
using SceneFixture::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class ComponentTest : public ::testing::Test {
 protected:
  // The journal is static and outlives a test; ending a manager also logs hooks of the objects
  // still in it, so leftovers must be dropped first.
  void SetUp() override { TakeJournal(); }

  // A frame's component steps, without fixed steps.
  void Frame() {
    // Starts run before updates so that a component's Start precedes its first Update; destroys
    // come last, after the passes that may request them.
    scenes.RunStarts();
    scenes.RunUpdate();
    scenes.RunLateUpdate();
    scenes.ProcessDestroys();
  }

  // SceneObject::Create takes no manager and uses the current one, so this member must exist
  // before a test body creates objects.
  Engine::SceneManager scenes;
};

TEST_F(ComponentTest, HooksRunInLifeCycleOrder) {
  auto object = SceneObject::Create("hero");
  auto probe = object->AddComponent<Probe>();
  // No frame has run yet: on an active object both hooks run inside AddComponent.
  EXPECT_EQ(TakeJournal(), (Lines{"probe.Awake", "probe.OnEnable"}));

  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"probe.Start", "probe.Update", "probe.LateUpdate"}));
  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"probe.Update", "probe.LateUpdate"}));

  // Only marks the object. Its hooks run in ProcessDestroys at the end of the next frame, and that
  // frame already gives it no Update or LateUpdate.
  object->Destroy();
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_FALSE(object->IsDestroyed());
  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"probe.OnDisable", "probe.OnDestroy"}));
  EXPECT_TRUE(object->IsDestroyed());
  EXPECT_TRUE(probe->IsDestroyed());
  EXPECT_EQ(probe->GetSceneObject(), nullptr);

  // The shared_ptr keeps the ended object callable; neither call may bring a hook back.
  object->Destroy();
  object->SetActive(false);
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ComponentTest, AwakeWaitsForAnActiveObjectAndStartForAnEnabledComponent) {
  auto object = SceneObject::Create("idle");
  object->SetActive(false);
  auto probe = object->AddComponent<Probe>();
  // Awake depends on the object being active, OnEnable also on the component's own switch, so
  // activating the object later logs Awake alone.
  probe->SetEnabled(false);
  Frame();
  EXPECT_TRUE(TakeJournal().empty());

  object->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"probe.Awake"}));
  Frame();
  EXPECT_TRUE(TakeJournal().empty());

  probe->SetEnabled(true);
  EXPECT_EQ(TakeJournal(), (Lines{"probe.OnEnable"}));
  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"probe.Start", "probe.Update", "probe.LateUpdate"}));

  // Switching off and on repeats OnDisable and OnEnable, but Start runs once in a component's life
  // and is missing from the expected lines.
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  Frame();
  EXPECT_EQ(TakeJournal(),
            (Lines{"probe.OnDisable", "probe.OnEnable", "probe.Update", "probe.LateUpdate"}));
}

TEST_F(ComponentTest, ActiveInHierarchyFollowsTheParents) {
  auto root = SceneObject::Create("root");
  auto middle = SceneObject::Create("middle", root->GetTransform());
  auto leaf = SceneObject::Create("leaf", middle->GetTransform());
  AddProbe(*root, "root");
  AddProbe(*leaf, "leaf");
  TakeJournal();

  // The middle object has no Probe, so the only line comes from the leaf, whose own switch stays
  // on.
  middle->SetActive(false);
  EXPECT_TRUE(leaf->IsActiveSelf());
  EXPECT_FALSE(leaf->IsActiveInHierarchy());
  EXPECT_EQ(TakeJournal(), (Lines{"leaf.OnDisable"}));

  // The leaf is already inactive through its parent, so this logs nothing. Nor does switching the
  // middle on below an inactive root.
  leaf->SetActive(false);
  root->SetActive(false);
  middle->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"root.OnDisable"}));
  EXPECT_FALSE(middle->IsActiveInHierarchy());

  // Activation passes through the middle object but stops at the leaf, which was switched off
  // itself.
  root->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"root.OnEnable"}));
  EXPECT_TRUE(middle->IsActiveInHierarchy());
  EXPECT_FALSE(leaf->IsActiveInHierarchy());

  leaf->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"leaf.OnEnable"}));

  // Moving under an inactive parent is a transition too.
  auto shelf = SceneObject::Create("shelf");
  shelf->SetActive(false);
  leaf->GetTransform().SetParent(&shelf->GetTransform());
  EXPECT_EQ(TakeJournal(), (Lines{"leaf.OnDisable"}));
  leaf->GetTransform().SetParent(nullptr);
  EXPECT_EQ(TakeJournal(), (Lines{"leaf.OnEnable"}));
}

TEST_F(ComponentTest, ComponentsAddedDuringAPassStartBeforeTheirFirstUpdate) {
  auto object = SceneObject::Create("spawner");
  auto spawner = AddProbe(*object, "spawner");
  auto other = SceneObject::Create("other");
  Frame();
  TakeJournal();

  // The action removes itself after one run, so later frames add no more probes.
  spawner->on["Update"] = [&](Probe&) {
    AddProbe(*other, "late");
    spawner->on.erase("Update");
  };
  Frame();
  // The late probe wakes at once, but this frame's starts are over; without a Start it gets
  // neither Update nor LateUpdate until the next frame.
  EXPECT_EQ(TakeJournal(),
            (Lines{"spawner.Update", "late.Awake", "late.OnEnable", "spawner.LateUpdate"}));
  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"late.Start", "spawner.Update", "late.Update",
                                  "spawner.LateUpdate", "late.LateUpdate"}));

  // One added by a Start starts in the same frame.
  auto starter = AddProbe(*SceneObject::Create("starter"), "starter");
  // Start waits for the next frame, so setting the action after AddProbe is early enough.
  starter->on["Start"] = [&](Probe& self) { AddProbe(*self.GetSceneObject(), "child"); };
  TakeJournal();
  // Keeps the spawner out of the expected lines; the take below discards its OnDisable.
  spawner->SetEnabled(false);
  TakeJournal();
  Frame();
  // The start pass also picks up components added while it runs: the child wakes and starts before
  // any Update.
  EXPECT_EQ(TakeJournal(), (Lines{"starter.Start", "child.Awake", "child.OnEnable", "child.Start",
                                  "late.Update", "starter.Update", "child.Update",
                                  "late.LateUpdate", "starter.LateUpdate", "child.LateUpdate"}));
}

TEST_F(ComponentTest, ComponentsDestroyedOrDisabledDuringAPassGetNoFurtherUpdates) {
  // The temporary pointer is gone after this line; the scene owns the root and keeps it alive.
  auto first = AddProbe(*SceneObject::Create("first"), "first");
  auto second = AddProbe(*SceneObject::Create("second"), "second");
  auto third = AddProbe(*SceneObject::Create("third"), "third");
  Frame();
  TakeJournal();

  // Disabling takes effect at once, so third.OnDisable appears within the update pass, while the
  // destroyed object's hooks wait for the end of the frame. Neither probe gets the Update that was
  // still to come.
  first->on["Update"] = [&](Probe&) {
    second->GetSceneObject()->Destroy();
    third->SetEnabled(false);
  };
  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"first.Update", "third.OnDisable", "first.LateUpdate",
                                  "second.OnDisable", "second.OnDestroy"}));
}

TEST_F(ComponentTest, AComponentMayDestroyItsObjectImmediatelyFromItsOwnHooks) {
  auto object = SceneObject::Create("doomed");
  auto probe = AddProbe(*object, "doomed");
  Frame();
  TakeJournal();
  probe->on["Update"] = [](Probe& self) { self.GetSceneObject()->DestroyImmediate(); };
  std::weak_ptr<SceneObject> watch = object;
  // With the test's own references dropped, only the engine keeps the pair alive, and the probe
  // must last until its running Update returns.
  probe.reset();
  object.reset();

  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"doomed.Update", "doomed.OnDisable", "doomed.OnDestroy"}));
  // No reference may be left behind once the frame is over.
  EXPECT_TRUE(watch.expired());
}

TEST_F(ComponentTest, DestroyingAComponentLeavesTheObject) {
  auto object = SceneObject::Create("box");
  auto probe = AddProbe(*object, "box");
  Frame();
  TakeJournal();

  // A second request while the first is pending must not run the hooks twice.
  probe->Destroy();
  probe->Destroy();
  Frame();
  EXPECT_EQ(TakeJournal(), (Lines{"box.OnDisable", "box.OnDestroy"}));
  EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
  // What remains is the Transform, which cannot be removed on its own: the attempt below is logged
  // and ignored.
  EXPECT_EQ(object->Components().size(), 1u);

  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  object->GetTransform().DestroyImmediate();
  Engine::Console::RemoveSink(capture);
  EXPECT_TRUE(capture->Contains("Transform"));
  EXPECT_FALSE(object->GetTransform().IsDestroyed());
}

TEST_F(ComponentTest, OnDestroyRunsOnlyForComponentsThatWoke) {
  auto object = SceneObject::Create("never");
  object->SetActive(false);
  AddProbe(*object, "never");
  // The object was never active, so its probe had no Awake and gets no OnDisable or OnDestroy to
  // match.
  object->DestroyImmediate();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ComponentTest, ApplicationNotificationsReachLiveComponents) {
  auto awake = AddProbe(*SceneObject::Create("awake"), "awake");
  auto off = AddProbe(*SceneObject::Create("off"), "off");
  // A disabled component gets none of the three notifications, even though its object is active.
  off->SetEnabled(false);
  TakeJournal();

  scenes.NotifyApplicationFocus(false);
  scenes.NotifyApplicationPause(true);
  scenes.NotifyApplicationQuit();
  EXPECT_EQ(TakeJournal(), (Lines{"awake.Blur", "awake.Pause", "awake.Quit"}));
}

TEST_F(ComponentTest, OnlyOverriddenHooksAreListed) {
  auto object = SceneObject::Create("mover");
  auto mover = object->AddComponent<Mover>();
  // The hook mask holds just what the class overrides: Update here, nothing for Transform.
  EXPECT_EQ(mover->ImplementedHooks(), Engine::kHookUpdate);
  EXPECT_EQ(object->GetTransform().ImplementedHooks(), 0);
  // Probe declares its overrides protected, so all of them count.
  EXPECT_EQ(object->AddComponent<Probe>()->ImplementedHooks(), Engine::kHookAll);
  Frame();
  Frame();
  EXPECT_EQ(mover->updates, 2);
}

TEST_F(ComponentTest, ComponentsAreAddedByRegisteredType) {
  auto object = SceneObject::Create("typed");
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("Test.Probe");
  ASSERT_NE(type, nullptr);
  auto added = object->AddComponent(*type);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(object->GetComponent<Probe>(), added);
  // A look-up by base type matches derived components too, so asking for Component gives the first
  // one, the Transform.
  EXPECT_EQ(object->GetComponent(Engine::Component::StaticType()), object->Components().front());

  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  // Four refusals follow, each returning null and logging one line: a type that is no component,
  // the Component base itself, a second Transform, and a destroyed object.
  EXPECT_EQ(object->AddComponent(SceneObject::StaticType()), nullptr);
  EXPECT_EQ(object->AddComponent(Engine::Component::StaticType()), nullptr);
  EXPECT_EQ(object->AddComponent<Engine::Transform>(), nullptr);
  object->DestroyImmediate();
  EXPECT_EQ(object->AddComponent<Probe>(), nullptr);
  Engine::Console::RemoveSink(capture);
  EXPECT_EQ(capture->Lines().size(), 4u);
}

}  // namespace
