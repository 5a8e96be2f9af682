/*
 * Checks which objects survive when scenes open or close or the manager ends, and how objects are
 * found by name, path and tag. New roots go to the active scene of the current manager, so the
 * order of OpenScene and Create decides where an object lives. The journal shows which hooks ran
 * on the way.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "probe.h"

using Engine::SceneObject;
using Engine::SceneOpenMode;
using SceneFixture::AddProbe;
using SceneFixture::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  // Drops lines left by earlier tests, since the journal is shared by the whole process.
  void SetUp() override { TakeJournal(); }
  Engine::SceneManager scenes;
};

TEST_F(SceneManagerTest, OpeningASceneAloneClosesTheOthersButKeepsMarkedObjects) {
  EXPECT_EQ(scenes.ActiveScene().GetName(), Engine::SceneManager::kInitialSceneName);
  auto kept = SceneObject::Create("kept");
  AddProbe(*kept, "kept");
  // Moves the root to the persistent scene, which opening another scene alone does not close.
  kept->DontDestroyOnLoad();
  auto dropped = SceneObject::Create("dropped");
  AddProbe(*SceneObject::Create("child", dropped->GetTransform()), "child");
  // An additive open leaves the initial scene loaded but makes the new one active, so the next
  // root lands in "menu".
  auto first = scenes.OpenScene("menu", SceneOpenMode::Additive);
  EXPECT_EQ(&scenes.ActiveScene(), first.get());
  auto inMenu = SceneObject::Create("in menu");
  EXPECT_EQ(inMenu->GetScene(), first.get());
  // Counts the initial scene and "menu"; the persistent scene is not listed.
  EXPECT_EQ(scenes.Scenes().size(), 2u);
  TakeJournal();

  // Without a mode the scene opens alone. The closed scenes' objects are destroyed before the call
  // returns, with no frame needed, and the kept probe logs nothing.
  auto level = scenes.OpenScene("level");
  EXPECT_EQ(TakeJournal(), (Lines{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(scenes.Scenes().size(), 1u);
  EXPECT_EQ(&scenes.ActiveScene(), level.get());
  EXPECT_FALSE(first->IsLoaded());
  EXPECT_TRUE(first->RootObjects().empty());
  EXPECT_TRUE(dropped->IsDestroyed());
  EXPECT_TRUE(inMenu->IsDestroyed());
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_TRUE(kept->GetComponent<SceneFixture::Probe>()->IsActiveAndEnabled());
  EXPECT_EQ(kept->GetScene(), &scenes.PersistentScene());
  EXPECT_EQ(scenes.FindObject("kept"), kept);
}

TEST_F(SceneManagerTest, TheLastSceneStaysOpenAndClosingTheActiveOneMovesOn) {
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  // Closing the only open scene or the persistent one is refused, with one logged line each.
  EXPECT_FALSE(scenes.CloseScene(scenes.ActiveScene()));
  EXPECT_FALSE(scenes.CloseScene(scenes.PersistentScene()));
  Engine::Console::RemoveSink(capture);
  EXPECT_EQ(capture->Lines().size(), 2u);

  auto initial = scenes.GetScene(Engine::SceneManager::kInitialSceneName);
  auto extra = scenes.OpenScene("extra", SceneOpenMode::Additive);
  // The extra scene became active when it opened, so closing it must hand that role back to the
  // initial scene.
  EXPECT_TRUE(scenes.CloseScene(*extra));
  EXPECT_EQ(&scenes.ActiveScene(), initial.get());
  EXPECT_FALSE(scenes.SetActiveScene(*extra));
  EXPECT_EQ(scenes.GetScene("extra"), nullptr);
}

TEST_F(SceneManagerTest, FindsObjectsByNamePathAndTag) {
  auto ui = SceneObject::Create("ui");
  auto panel = SceneObject::Create("panel", ui->GetTransform());
  auto button = SceneObject::Create("button", panel->GetTransform());
  auto hidden = SceneObject::Create("hidden", ui->GetTransform());
  hidden->SetActive(false);
  button->SetTag("Player");
  auto other = scenes.OpenScene("other", SceneOpenMode::Additive);
  auto second = SceneObject::Create("button");
  second->SetTag("Player");

  // Both scenes hold an active "button"; the one in the scene opened earlier is found first.
  EXPECT_EQ(scenes.FindObject("button"), button);
  // A bare name skips inactive objects, while a path also reaches them.
  EXPECT_EQ(scenes.FindObject("hidden"), nullptr);
  EXPECT_EQ(scenes.FindObject("ui/hidden"), hidden);
  EXPECT_EQ(scenes.FindObject("/ui/panel/button"), button);
  // A path must start at a root, and the panel is a child of "ui".
  EXPECT_EQ(scenes.FindObject("panel/button"), nullptr);
  EXPECT_EQ(scenes.FindObject("nothing"), nullptr);
  EXPECT_EQ(scenes.FindWithTag("Player"), button);
  EXPECT_EQ(scenes.FindObjectsWithTag("Player"), (std::vector{button, second}));
  // Tag searches skip inactive objects, so the button in the other scene is now the first match.
  button->SetActive(false);
  EXPECT_EQ(scenes.FindWithTag("Player"), second);
  EXPECT_TRUE(scenes.FindObjectsWithTag(SceneObject::kUntagged).size() >= 2u);
}

TEST_F(SceneManagerTest, OnlyRootsCanBeKept) {
  auto root = SceneObject::Create("root");
  auto child = SceneObject::Create("child", root->GetTransform());
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  // Logs a warning and changes nothing, so the child still ends with its root when the next scene
  // opens.
  child->DontDestroyOnLoad();
  Engine::Console::RemoveSink(capture);
  EXPECT_TRUE(capture->Contains("only root objects"));
  scenes.OpenScene("next");
  EXPECT_TRUE(child->IsDestroyed());
}

TEST(SceneManagerLifetimeTest, DestroyingTheManagerEndsEveryObject) {
  TakeJournal();
  // Declared outside the block so that the object can be examined after its manager is gone.
  std::shared_ptr<SceneObject> kept;
  {
    Engine::SceneManager scenes;
    EXPECT_EQ(Engine::SceneManager::Current(), &scenes);
    kept = SceneObject::Create("kept");
    AddProbe(*kept, "kept");
    kept->DontDestroyOnLoad();
    AddProbe(*SceneObject::Create("plain"), "plain");
    TakeJournal();
  }
  // The persistent scene ends last: "plain" goes before "kept", although "kept" was created first.
  EXPECT_EQ(TakeJournal(),
            (Lines{"plain.OnDisable", "plain.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
  EXPECT_TRUE(kept->IsDestroyed());
  EXPECT_EQ(Engine::SceneManager::Current(), nullptr);
  // With no current manager there is no scene to put a root in, so Create throws.
  EXPECT_THROW(SceneObject::Create("nowhere"), std::logic_error);
}

}  // namespace
