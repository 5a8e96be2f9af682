/*
 * Checks scene loading through ResManager::LoadScene: assets requested along with a scene are
 * ready when it opens, a scene still held is shared between requests, and a scene that cannot be
 * opened fails its request. The fixture starts an app with one real scene, one that exists only as
 * a manifest item, and two texts. Tests then step frames until the operation or its callbacks are
 * through.
 */
#include "framework/res/scene_op.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/res/res_manager.h"
#include "framework/testing/test_app.h"

using Engine::SceneOpenMode;
using Framework::AsyncOpRef;
using Framework::LoadResArgs;
using Framework::ResManager;
using Framework::ResType;

TEST(SceneOpTest, KeepsTheBareSceneName) {
  Framework::Testing::ResourcesTestApp app;
  for (const char* name : {"levels/town.scene", "levels/town", "town"}) {
    auto op = Framework::SceneOp::Create("scene op");
    op->SetArgs(name, SceneOpenMode::Additive);
    EXPECT_EQ(op->SceneName(), "town") << name;
    EXPECT_EQ(op->Desc(), "town");
  }
}

namespace {

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddAsset("town.bundle", "levels/town.scene", R"([{"name": "square"}])");
    // Listed in the manifest but without an entry in the bundle, so the request is accepted and
    // fails only later.
    app.AddItem("town.bundle", "levels/ghost.scene");
    app.AddAsset("texts.bundle", "a.txt", "alpha");
    app.AddAsset("texts.bundle", "b.txt", "beta");
    ASSERT_TRUE(app.Start());
  }

  Engine::SceneManager& Scenes() { return app.App().GetRuntime().GetSceneManager(); }

  Framework::Testing::ResourcesTestApp app;
};

}  // namespace

TEST_F(SceneLoadTest, AdditionAssetsLoadBeforeTheSceneOpens) {
  const std::vector<LoadResArgs> assets{{"a", ResType::TextAsset}};
  std::string textWhenOpened;
  bool squareWhenOpened = false;
  // The callback reads this handle, so it must be assigned before the callback runs; a call from
  // inside LoadScene would find it empty.
  AsyncOpRef scene;
  scene = ResManager::LoadScene(
      "levels/town",
      [&] {
        textWhenOpened =
            std::string(scene.GetSubResult(0).AsObjectOf<Engine::TextAsset>()->GetText());
        squareWhenOpened = Scenes().FindObject("square") != nullptr;
      },
      SceneOpenMode::Additive, assets);
  ASSERT_TRUE(app.RunUntil([&] { return scene.Done(); }));
  // One more frame, so that a callback delivered after the operation turns done has run before its
  // captured values are checked.
  app.Frame();
  EXPECT_TRUE(scene.Succeeded());
  EXPECT_TRUE(scene.Result().IsNull());
  EXPECT_EQ(textWhenOpened, "alpha");
  EXPECT_TRUE(squareWhenOpened);
  ASSERT_NE(Scenes().GetScene("town"), nullptr);
  EXPECT_EQ(Scenes().Scenes().size(), 2u);  // added to the first scene

  scene.Release();
  EXPECT_TRUE(app.OpenBundles().empty());
  EXPECT_NE(Scenes().GetScene("town"), nullptr);  // releasing does not close it
}

TEST_F(SceneLoadTest, ASceneStillHeldIsReturnedAsItIs) {
  const std::vector<LoadResArgs> first{{"a", ResType::TextAsset}};
  const std::vector<LoadResArgs> second{{"b", ResType::TextAsset}};
  int called = 0;
  AsyncOpRef a = ResManager::LoadScene(
      "levels/town", [&] { ++called; }, SceneOpenMode::Additive, first);
  AsyncOpRef b = ResManager::LoadScene(
      "levels/town", [&] { ++called; }, SceneOpenMode::Single, second);
  EXPECT_EQ(a.Op(), b.Op());
  ASSERT_TRUE(app.RunUntil([&] { return called == 2; }));
  const auto& op = static_cast<const Framework::SceneOp&>(*a.Op());
  // The second request's arguments have no effect: the mode stays Additive, and "b" is neither a
  // sub-result nor loaded at all. Its callback still runs, which is why the wait above is for two
  // calls.
  EXPECT_EQ(op.LoadMode(), SceneOpenMode::Additive);
  EXPECT_TRUE(b.GetSubResult(1).IsNull());
  EXPECT_EQ(ResManager::GetCachedResOp("b.txt"), nullptr);
  a.Release();
  b.Release();
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(SceneLoadTest, ASceneItsBundleLacksFailsTheRequest) {
  int called = 0;
  AsyncOpRef ghost = ResManager::LoadScene("levels/ghost", [&] { ++called; });
  ASSERT_TRUE(app.RunUntil([&] { return ghost.Done(); }));
  // Gives a success callback the chance to arrive, so that the zero below means it was not called.
  app.Frame();
  EXPECT_TRUE(ghost.Failed());
  EXPECT_EQ(called, 0);
  EXPECT_EQ(Scenes().GetScene("ghost"), nullptr);
  ghost.Release();
}
