/*
 * Checks the rotation of view rigs against a real prefab pool. The fixture builds three rigs, each
 * with a material of its own, so that the material returned by a request tells which rig served
 * it. The tests then follow models into the rigs and back to the pool, and watch the shared
 * instance pointer.
 */
#include "game/visual/render_texture_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/res/prefab_pool.h"
#include "framework/testing/test_app.h"

namespace {

class RenderTextureManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The position differs from the origin so that a test can tell whether the template's
    // placement survives parenting.
    app.AddAsset("models.bundle", "farmer.prefab",
                 R"({"name": "farmer", "transform": {"position": [0, -1, 2]}})");
    app.AddAsset("models.bundle", "cow.prefab", R"({"name": "cow"})");
    ASSERT_TRUE(app.Start());
    Framework::PrefabPool::Init();
    mRoot = Engine::SceneObject::Create("views");
    mRoot->SetActive(false);  // the rigs are in place before the manager wakes
    for (int i = 0; i < 3; ++i) {
      auto rig = Engine::SceneObject::Create("rig" + std::to_string(i), mRoot->GetTransform());
      auto provider = rig->AddComponent<Game::RenderTextureProvider>();
      mMaterials.push_back(std::make_shared<Engine::Material>());
      provider->SetDisplayMaterial(mMaterials.back());
      mProviders.push_back(provider);
    }
    mManager = mRoot->AddComponent<Game::RenderTextureManager>();
    // Wakes the manager, which collects the three rigs and switches them off.
    mRoot->SetActive(true);
  }
  void TearDown() override {
    // The rigs go before the pool, with a frame in between, because they release their models to
    // it when destroyed.
    mRoot->Destroy();
    app.Frame();
    Framework::PrefabPool::Destroy();
  }

  bool Shown(int rig) const { return mProviders[rig]->GetSceneObject()->IsActiveInHierarchy(); }

  Framework::Testing::ResourcesTestApp app;
  std::shared_ptr<Engine::SceneObject> mRoot;
  std::vector<std::shared_ptr<Engine::Material>> mMaterials;
  std::vector<std::shared_ptr<Game::RenderTextureProvider>> mProviders;
  std::shared_ptr<Game::RenderTextureManager> mManager;
};

TEST_F(RenderTextureManagerTest, ViewsAreHandedOutInTurnAndTheFourthReusesTheFirst) {
  EXPECT_EQ(Game::RenderTextureManager::Instance(), mManager.get());
  EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));

  EXPECT_EQ(mManager->GetMaterial("farmer", "wave"), mMaterials[0]);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  // Keeps the first handle, since the rig replaces its own when it is used again.
  const auto farmer = mProviders[0]->GetPrefabInstance();
  ASSERT_TRUE(app.RunUntil([&] { return farmer->Valid(); }));
  // Under the rig, where the template placed it.
  EXPECT_EQ(farmer->Transform()->Parent(), mProviders[0]->GetTransform());
  EXPECT_EQ(farmer->Transform()->LocalPosition(), glm::vec3(0, -1, 2));

  EXPECT_EQ(mManager->GetMaterial("cow", "idle"), mMaterials[1]);
  EXPECT_EQ(mManager->GetMaterial("cow", "idle"), mMaterials[2]);
  // The fourth request wraps round, (2 + 1) % 3 = 0, and so displaces the farmer from the first
  // rig.
  EXPECT_EQ(mManager->GetMaterial("cow", "idle"), mMaterials[0]);
  EXPECT_FALSE(farmer->GameObject()->IsActiveSelf());  // given back to the pool
  // The rig already holds the new handle, though its model may not be ready yet.
  const auto cow = mProviders[0]->GetPrefabInstance();
  ASSERT_TRUE(app.RunUntil([&] { return cow->Valid(); }));
  EXPECT_EQ(cow->Transform()->Parent(), mProviders[0]->GetTransform());
  EXPECT_EQ(cow->GameObject()->GetName(), "cow(Clone)");

  // Switches off all three rigs, which the four requests had left active.
  mManager->DisableAll();
  EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));
}

TEST_F(RenderTextureManagerTest, AManagerWithoutRigsHandsOutNothing) {
  auto lone = Engine::SceneObject::Create("lone");
  auto manager = lone->AddComponent<Game::RenderTextureManager>();
  // The lone manager woke after the fixture's and took the instance slot from it.
  EXPECT_EQ(Game::RenderTextureManager::Instance(), manager.get());
  EXPECT_EQ(manager->GetMaterial("farmer", "wave"), nullptr);
  lone->Destroy();
  app.Frame();
  // Destroying the lone manager empties the slot; it does not go back to the fixture's manager,
  // which still lives here.
  EXPECT_EQ(Game::RenderTextureManager::Instance(), nullptr);
}

}  // namespace
