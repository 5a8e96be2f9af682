/*
 * Tests mesh renderers and their materials from file to picture: a bundle of materials, a render
 * texture and a scene is written to a temporary folder, loaded, instantiated and drawn at 200 x
 * 200 pixels. The tests read single pixels or compare material pointers. Open has to come first in
 * a test that uses the scene, since Mesh searches below the root it sets; the size test needs only
 * Write. The fixture takes down the scene, the bundles and the platform after each test.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/render_texture.h"
#include "engine/loop/runtime.h"
#include "engine/physics/camera.h"
#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/temp_folder.h"

namespace {

// With an orthographic size of 1, two units span 200 pixels, so a unit is 100 pixels and the
// origin lies at pixel (100, 100).
constexpr int kWidth = 200;
constexpr int kHeight = 200;

// The main camera looks at a board whose material shows the render texture "view.rt"; the view
// camera, far to the right, paints a red tile on a blue background into that texture. A green
// tile beside the board shares the tile material.
const char* const kScene = R"({
  "name": "scene",
  "children": [
    {"name": "camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"$type": "Engine.Camera", "orthographic": true, "orthographicSize": 1,
                     "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "board", "components": [
      {"$type": "Engine.MeshRenderer", "sharedMaterial": "board.mat", "size": [1, 1]}]},
    {"name": "green", "transform": {"position": [0.75, 0.75, 0]}, "components": [
      {"$type": "Engine.MeshRenderer", "sharedMaterial": "tile.mat", "size": [0.5, 0.5]}]},
    {"name": "viewCamera", "transform": {"position": [100, 0, -10]},
     "components": [{"$type": "Engine.Camera", "orthographic": true, "orthographicSize": 1,
                     "backgroundColor": [0, 0, 1, 1], "targetTexture": "view.rt"}]},
    {"name": "red", "transform": {"position": [100, 0, 0]}, "components": [
      {"$type": "Engine.MeshRenderer", "sharedMaterial": "red.mat", "size": [1, 1]}]}
  ]
})";

class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRendererTest() : mPrevious(Engine::Platform::Install(MakePhone())) {}
  ~MeshRendererTest() override {
    // The root is null in a test that does not call Open. A frame runs between the destruction and
    // the unloading, and the previous platform returns last, so these steps still happen on the
    // simulated phone.
    if (mRoot) mRoot->Destroy();
    mRuntime.Frame(1.0 / 60);
    for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    Engine::Platform::Install(mPrevious);
  }

  static std::shared_ptr<Engine::Platform> MakePhone() {
    Engine::DeviceProfile profile;
    profile.facts.screen = {kWidth, kHeight, 320.0f};
    return std::make_shared<Engine::DeviceSimulator>(profile);
  }

  std::shared_ptr<Engine::AssetBundle> Write(const std::string& renderTexture) {
    Engine::BundleWriter writer;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(writer.Add("view.rt", renderTexture).Ok());
    EXPECT_TRUE(writer.Add("board.mat", R"({"textures": {"_MainTex": "view.rt"}})").Ok());
    EXPECT_TRUE(writer.Add("tile.mat", R"({"colors": {"_Color": [0, 1, 0, 1]}})").Ok());
    EXPECT_TRUE(writer.Add("red.mat", R"({"colors": {"_Color": [1, 0, 0, 1]}})").Ok());
    EXPECT_TRUE(writer.Add("scene.prefab", kScene).Ok());
    EXPECT_TRUE(writer.WriteTo(mDir / "scene.bundle").Ok());
    return Engine::AssetBundle::LoadFromFile(mDir / "scene.bundle");
  }

  void Open() {
    auto bundle = Write(R"({"width": 64, "height": 64})");
    ASSERT_TRUE(bundle);
    mRoot = bundle->LoadAsset<Engine::ObjectTemplate>("scene.prefab")->Instantiate();
    ASSERT_TRUE(mRoot);
    mRuntime.Frame(1.0 / 60);
  }

  std::shared_ptr<Engine::MeshRenderer> Mesh(const std::string& path) {
    return mRoot->GetTransform().Find(path)->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
  }

  // The pixel at (x, y) from the top left as 0xRRGGBB.
  static std::uint32_t Pixel(const Engine::PngImage& picture, std::uint32_t x, std::uint32_t y) {
    // Four bytes a pixel, row by row: (10, 190) in a picture 200 wide starts at byte (190 * 200 +
    // 10) * 4 = 152040. Alpha is left out.
    const std::uint8_t* at = &picture.rgba[(std::size_t{y} * picture.width + x) * 4];
    return std::uint32_t{at[0]} << 16 | std::uint32_t{at[1]} << 8 | at[2];
  }

  // Declared before the runtime, so that the phone is already installed when the runtime is
  // constructed.
  std::shared_ptr<Engine::Platform> mPrevious;
  Engine::Runtime mRuntime{1};
  Engine::Testing::TempFolder mDir;
  std::shared_ptr<Engine::SceneObject> mRoot;
};

TEST_F(MeshRendererTest, ACameraViewIsShownWhereTheMaterialOfItsTextureIsUsed) {
  Open();
  Engine::Renderer renderer(kWidth, kHeight);
  // This one call has to paint view.rt and show it on the board.
  renderer.Draw();
  const Engine::PngImage picture = renderer.Picture();
  // The board covers the middle 100 x 100 pixels; the red tile fills the middle half of the view.
  EXPECT_EQ(Pixel(picture, 100, 100), 0xff0000u);
  // Five pixels inside the board's edge at 50; red begins only at 75, a quarter of the way across
  // the board.
  EXPECT_EQ(Pixel(picture, 55, 55), 0x0000ffu);
  EXPECT_EQ(Pixel(picture, 10, 190), 0x000000u);
  // The green tile's centre: 0.75 units right and up of the middle is (100 + 75, 100 - 75).
  EXPECT_EQ(Pixel(picture, 175, 25), 0x00ff00u);

  // The next frame shows the view as it is then.
  Mesh("red")->GetMaterial()->SetColor("_Color", {1, 1, 0, 1});
  renderer.Draw();
  EXPECT_EQ(Pixel(renderer.Picture(), 100, 100), 0xffff00u);
}

TEST_F(MeshRendererTest, ARenderersOwnMaterialLeavesTheSharedOneAsItWas) {
  Open();
  auto green = Mesh("green");
  const std::shared_ptr<Engine::Material> shared = green->GetSharedMaterial();
  EXPECT_FALSE(green->HasOwnMaterial());
  const std::shared_ptr<Engine::Material> own = green->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(green->GetMaterial(), own);  // made once
  own->SetColor("_Color", {1, 1, 1, 1});
  EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(0, 1, 0, 1));

  // A copy of the object shares the material as shared again.
  auto copy = Engine::SceneObject::Instantiate(*green->GetSceneObject());
  auto copied = copy->GetComponent<Engine::MeshRenderer>();
  EXPECT_FALSE(copied->HasOwnMaterial());
  // Asking for the copy's material makes one for the copy alone, apart from the one made for
  // green.
  EXPECT_NE(copied->GetMaterial(), own);

  green->SetSharedMaterial(shared);
  EXPECT_FALSE(green->HasOwnMaterial());
  EXPECT_EQ(green->GetSharedMaterial(), shared);
  // The fixture holds no pointer to the copy, so the test destroys it.
  copy->Destroy();
}

TEST_F(MeshRendererTest, ARenderTextureOfAnUnusableSizeFailsToLoad) {
  // Zero, a missing height, too large, negative, and JSON that is not an object. The bundle itself
  // still loads; the texture in it is what is refused.
  for (const char* text : {R"({"width": 0, "height": 64})", R"({"width": 64})",
                           R"({"width": 9000, "height": 64})", R"({"width": -1, "height": 4})",
                           R"([64, 64])"}) {
    auto bundle = Write(text);
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset<Engine::RenderTexture>("view.rt")) << text;
    // The next turn writes and loads the same file name again, so this bundle goes first.
    bundle->Unload(true);
  }
}

}  // namespace
