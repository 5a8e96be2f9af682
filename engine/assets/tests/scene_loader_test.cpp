/*
 * Checks that SceneLoader opens scenes from a bundle alone or beside others, at once or in the
 * background, and that a scene that cannot open changes nothing. The fixture opens one bundle
 * before each test, and the tests then compare the names of the scenes the scene manager holds.
 * The background tests must step the runtime until their requests report that they are done.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/scene/transform.h"
#include "test_types.h"

namespace AssetsTest {
namespace {

using Engine::SceneLoader;
using Engine::SceneOpenMode;

class SceneLoaderTest : public AssetsFixture {
 protected:
  // The town's spinner refers to a child object of its own tree and to an image entry of the same
  // bundle, so one load covers both kinds of reference. The broken scene is valid JSON whose name
  // is a number, so it is found but fails when its fields are read.
  void SetUp() override {
    OpenBundle("scenes.bundle", {{"levels/town.scene", R"([{"name": "ground"},
                   {"name": "mayor", "components": [{"$type": "AssetsTest.Spinner", "hand": "hat", "icon": "ui/coin.sp"}],
                    "children": [{"name": "hat"}]}])"},
                                 {"levels/shop.scene", R"([{"name": "counter"}])"},
                                 {"levels/broken.scene", R"([{"name": 1}])"},
                                 {"ui/coin.sp", Png(8, 8)}});
  }

  std::vector<std::string> OpenSceneNames() {
    std::vector<std::string> names;
    for (const auto& scene : mRuntime.GetSceneManager().Scenes()) names.push_back(scene->GetName());
    return names;
  }

  std::vector<std::string> RootNames(const Engine::Scene& scene) {
    std::vector<std::string> names;
    for (const auto& root : scene.RootObjects()) names.push_back(root->GetName());
    return names;
  }
};

TEST_F(SceneLoaderTest, OpensScenesAloneOrBesideTheOthers) {
  // The three loads below name a scene by its bare name, by its path without the extension and by
  // its full entry path.
  auto town = SceneLoader::LoadScene("town");
  ASSERT_TRUE(town);
  EXPECT_EQ(town->GetName(), "town");
  EXPECT_EQ(&mRuntime.GetSceneManager().ActiveScene(), town.get());
  EXPECT_EQ(OpenSceneNames(), std::vector<std::string>{"town"});
  EXPECT_EQ(RootNames(*town), (std::vector<std::string>{"ground", "mayor"}));
  auto mayor = town->RootObjects()[1];
  auto spinner = mayor->GetComponent<Spinner>();
  EXPECT_EQ(spinner->hand.get(), mayor->GetTransform().Find("hat")->GetSceneObject());
  EXPECT_TRUE(spinner->icon);

  auto shop = SceneLoader::LoadScene("levels/shop", SceneOpenMode::Additive);
  ASSERT_TRUE(shop);
  EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"town", "shop"}));
  EXPECT_EQ(RootNames(*shop), std::vector<std::string>{"counter"});
  EXPECT_TRUE(town->IsLoaded());

  // The reopened scene is called "town" as well, so the name list alone would not show that the
  // first one closed; the destroyed mayor does.
  ASSERT_TRUE(SceneLoader::LoadScene("levels/town.scene", SceneOpenMode::Single));
  EXPECT_EQ(OpenSceneNames(), std::vector<std::string>{"town"});
  EXPECT_FALSE(shop->IsLoaded());
  EXPECT_TRUE(mayor->IsDestroyed());
}

TEST_F(SceneLoaderTest, OpensInTheBackgroundWithProgress) {
  auto request = SceneLoader::LoadSceneAsync("shop", SceneOpenMode::Additive);
  int completed = 0;
  request->AddCompleted([&](Engine::AsyncRequest&) { ++completed; });
  // The request cannot be done before the runtime has stepped, even for a small scene.
  EXPECT_FALSE(request->IsDone());
  EXPECT_LT(request->Progress(), 1.0f);
  StepUntil([&] { return request->IsDone(); });
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(request->Succeeded());
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
  ASSERT_TRUE(request->GetScene());
  EXPECT_EQ(request->GetScene()->GetName(), "shop");
  // Additive mode keeps the initial scene open, and the new one comes after it.
  EXPECT_EQ(OpenSceneNames(),
            (std::vector<std::string>{Engine::SceneManager::kInitialSceneName, "shop"}));
  EXPECT_TRUE(mRuntime.GetSceneManager().FindObject("counter"));
}

TEST_F(SceneLoaderTest, ScenesThatCannotOpenLeaveTheOpenScenesAlone) {
  EXPECT_FALSE(SceneLoader::LoadScene("castle"));
  EXPECT_TRUE(Logged("no open bundle has the scene \"castle\""));
  EXPECT_FALSE(SceneLoader::LoadScene("broken"));
  EXPECT_TRUE(
      Logged("\"levels/broken.scene\" in bundle scenes.bundle: /0/name: expected a string"));

  // Both requests are under way together, so neither failure may keep the other from finishing.
  auto missing = SceneLoader::LoadSceneAsync("castle");
  auto broken = SceneLoader::LoadSceneAsync("broken");
  StepUntil([&] { return missing->IsDone() && broken->IsDone(); });
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_FALSE(broken->Succeeded());
  // The error carries the path of the bad value: element 0 of the root array, field "name".
  EXPECT_NE(broken->GetError().find("/0/name"), std::string::npos);
  EXPECT_EQ(OpenSceneNames(), std::vector<std::string>{Engine::SceneManager::kInitialSceneName});
}

}  // namespace
}  // namespace AssetsTest
