// The sample farm as the player sees it, with the farmer's portrait through its view rig and the
// ripe crop pulsing, at two frames of the pulse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/golden_picture.h"
#include "framework/res/prefab_pool.h"
#include "framework/testing/test_app.h"
#include "game/visual/material_color_modifier.h"
#include "game/visual/render_texture_manager.h"

namespace {

const char* const kGolden = "game/visual/tests/golden";

// Reads a demo file whole, in binary mode so that its bytes arrive unchanged. A missing file fails
// the test and yields an empty string; EXPECT is used because ASSERT cannot return from a function
// with a result.
std::string DemoAsset(const std::string& name) {
  std::ifstream in(std::filesystem::path(SHELL_SOURCE_DIR) / "demo/assets" / name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the application on the sample assets with a simulated phone in place of the platform, and
// puts the earlier platform back afterwards.
class FarmPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* asset :
         {"farm.prefab", "portrait_farmer.prefab", "flying_coin.prefab", "portrait.rt",
          "portrait.mat", "crop.mat", "barn.sp", "coin.sp", "farmer.sp", "field.sp", "grass.sp",
          "tree.sp", "well.sp", "wheel.sp"}) {
      const std::string name = std::string("farm_view/") + asset;
      app.AddAsset("farm_view.bundle", name, DemoAsset(name));
    }
    ASSERT_TRUE(app.Start());
    // A phone's screen in place of the desktop's that the application installed.
    Engine::DeviceProfile profile;
    profile.facts.screen = {1080, 2400, 420.0f};
    // Must follow app.Start, which installs a platform of its own and would replace this one. The
    // platform returned here is kept for TearDown.
    mPrevious = Engine::Platform::Install(std::make_shared<Engine::DeviceSimulator>(profile));
    Framework::PrefabPool::Init();
  }
  void TearDown() override {
    Framework::PrefabPool::Destroy();
    app.Frame();
    // Empty when SetUp stopped at a failed start, because TearDown still runs then.
    if (mPrevious) Engine::Platform::Install(mPrevious);
  }

  std::shared_ptr<Engine::Platform> mPrevious;
  Framework::Testing::ResourcesTestApp app;
};

TEST_F(FarmPicturesTest, TheFarmShowsTheFarmersPortraitAndAPulsingCrop) {
  auto farm = Framework::PrefabPool::CreateInstance("farm_view/farm");
  // The instance is filled over later frames, so its transform is used only once it is valid.
  ASSERT_TRUE(app.RunUntil([&] { return farm->Valid(); }));
  Game::RenderTextureManager* views = Game::RenderTextureManager::Instance();
  ASSERT_NE(views, nullptr);
  ASSERT_NE(views->GetMaterial("farm_view/portrait_farmer", "idle"), nullptr);
  // The material comes back before the portrait is loaded, so frames run until the model hangs
  // under the first rig. Without this wait the picture could miss the farmer.
  ASSERT_TRUE(app.RunUntil([&] {
    return farm->Transform()->Find("Portraits/View0/portrait_farmer(Clone)") != nullptr;
  }));

  Engine::SceneObject* crop = farm->Transform()->Find("Crop")->GetSceneObject();
  auto renderer = crop->GetComponent<Engine::MeshRenderer>();
  // The target is the material the crop already shows, so the pulse starts from the crop's own
  // colour.
  crop->GetComponent<Game::MaterialColorModifier>()->EaseColor(
      renderer->GetSharedMaterial(), "_Color", 0.8f, {1.0f, 1.0f, 0.75f, 1.0f});
  auto pictures = Engine::Renderer::ForScreen();
  // Both pictures depend on exact frame counts from the start of the pulse: the first is drawn
  // after 12 frames, the second after 12 + 30 = 42.
  for (int frame = 0; frame < 12; ++frame) app.Frame();
  pictures->Draw();
  RenderTest::ExpectGolden(pictures->Picture(), "farm_pulse_early", kGolden);
  for (int frame = 0; frame < 30; ++frame) app.Frame();
  pictures->Draw();
  RenderTest::ExpectGolden(pictures->Picture(), "farm_pulse_late", kGolden);
  farm->Release();
}

}  // namespace
