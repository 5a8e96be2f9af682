/*
 * Tests the renderer on a simulated 360 x 640 phone, by the pictures it gives and the draw calls
 * it counts. Art is painted in code, encoded as PNG and passed through a bundle, so loading is
 * exercised as well. Two tests and the reference picture share the scene that OpenDrawables
 * builds, while the perspective and text tests build their own objects. Layout and text meshes are
 * brought up to date by a runtime frame, which therefore runs before the first Draw; later changes
 * to position, colour or visibility are drawn without another frame.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/loop/runtime.h"
#include "engine/physics/camera.h"
#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/golden_picture.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/ui.h"

namespace {

using Engine::PngImage;

// With the scene's orthographic size of 3.2, 6.4 units span 640 pixels. That is 100 pixels a unit,
// the same as a sprite's own scale, so an unscaled sprite facing the camera shows one of its
// pixels on each screen pixel.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// A PNG of `width` x `height` whose pixels `colour(x, y)` gives as 0xRRGGBBAA.
template <class Colour>
std::string Picture(std::uint32_t width, std::uint32_t height, Colour colour) {
  PngImage image{width, height, {}};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t rgba = colour(x, y);
      // Takes the bytes from the top down, so 0xd83c3cff is stored as d8, 3c, 3c, ff: red, green,
      // blue, alpha.
      for (int shift = 24; shift >= 0; shift -= 8) {
        image.rgba.push_back(static_cast<std::uint8_t>(rgba >> shift));
      }
    }
  }
  const std::vector<std::uint8_t> png = image.Encode(nullptr).value();
  return {png.begin(), png.end()};
}

std::string Checker() {
  // Cells of 8 pixels, four to a side. The top-left cell is light, as (0 + 0) % 2 is 0, and the
  // one beside it, from x = 8, is red.
  return Picture(32, 32, [](std::uint32_t x, std::uint32_t y) {
    return (x / 8 + y / 8) % 2 ? 0xd83c3cffu : 0xfaf5e6ffu;
  });
}

// A frame 6 pixels wide round a light middle, with a dot in each corner, for 9-slicing.
std::string Panel() {
  return Picture(24, 24, [](std::uint32_t x, std::uint32_t y) {
    // The frame is as wide as the border of 6 that the atlas gives this sprite, so slicing cuts
    // exactly where the colours change and leaves a middle of 12 x 12.
    const bool edge = x < 6 || y < 6 || x >= 18 || y >= 18;
    const bool corner = (x < 3 || x >= 21) && (y < 3 || y >= 21);
    // The corner is asked first because its pixels lie on the edge too: (1, 1) is a dot, (4, 1) is
    // frame and (12, 12) is middle.
    return corner ? 0xffc81eff : edge ? 0x3c5a96ff : 0xe6ebf5ffu;
  });
}

// One of each thing the renderer draws, on a 360 x 640 phone.
const char* const kDrawables = R"({
  "name": "drawables",
  "children": [
    {"name": "camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"$type": "Engine.Camera", "orthographic": true, "orthographicSize": 3.2,
                     "backgroundColor": [0.55, 0.75, 0.45, 1]}]},
    {"name": "far", "transform": {"position": [-0.6, 2.0, 4], "scale": [2, 2, 1]},
     "components": [{"$type": "Engine.SpriteRenderer", "sprite": "art/checker.sp",
                     "color": [0.6, 0.6, 1, 1]}]},
    {"name": "near", "transform": {"position": [0.2, 1.6, 1], "rotation": [0, 0, 30], "scale": [1.5, 1.5, 1]},
     "components": [{"$type": "Engine.SpriteRenderer", "sprite": "art/checker.sp"}]},
    {"name": "ui", "components": [{"$type": "Engine.Canvas"}], "children": [
      {"name": "simple", "components": [
        {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
         "anchoredPosition": [50, -50], "sizeDelta": [64, 64]},
        {"$type": "Engine.Image", "sprite": {"asset": "art/checker.sp"}}]},
      {"name": "radial", "components": [
        {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
         "anchoredPosition": [130, -50], "sizeDelta": [64, 64]},
        {"$type": "Engine.Image", "sprite": {"asset": "art/checker.sp"}, "type": 3,
         "fillMethod": 4, "fillOrigin": 2, "fillAmount": 0.6}]},
      {"name": "bar", "components": [
        {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
         "anchoredPosition": [250, -40], "sizeDelta": [160, 24]},
        {"$type": "Engine.Image", "color": [0.2, 0.2, 0.2, 1]}], "children": [
        {"name": "fill", "components": [
          {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"$type": "Engine.Image", "color": [1, 0.75, 0.1, 1], "type": 3, "fillMethod": 0,
           "fillAmount": 0.35}]}]},
      {"name": "corner", "components": [
        {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
         "anchoredPosition": [250, -70], "sizeDelta": [48, 48]},
        {"$type": "Engine.Image", "color": [0.3, 0.8, 0.9, 0.8], "type": 3, "fillMethod": 2,
         "fillOrigin": 0, "fillAmount": 0.5}]},
      {"name": "panel", "components": [
        {"$type": "Engine.RectTransform", "anchoredPosition": [0, -60], "sizeDelta": [320, 200]},
        {"$type": "Engine.Image", "type": 1}], "children": [
        {"name": "upperLeft", "components": [
          {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -24]},
          {"$type": "Engine.Text", "text": "A long line that wraps at the edge of its box", "fontSize": 18,
           "alignment": 0, "color": [0.1, 0.1, 0.2, 1]}]},
        {"name": "middle", "components": [
          {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -24]},
          {"$type": "Engine.Text", "text": "你好，农场", "fontSize": 28, "alignment": 4,
           "color": [0.6, 0.1, 0.1, 1]}]},
        {"name": "lowerRight", "components": [
          {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -24]},
          {"$type": "Engine.TextMeshUI", "text": "<b>Bold</b> and <color=#1e64c8>blue</color>",
           "fontSize": 16, "alignment": 8, "color": [0.1, 0.1, 0.1, 1]}]}]},
      {"name": "viewport", "components": [
        {"$type": "Engine.RectTransform", "anchoredPosition": [0, -250], "sizeDelta": [200, 120]},
        {"$type": "Engine.Image", "color": [0.15, 0.15, 0.2, 1]},
        {"$type": "Engine.RectMask2D", "padding": [4, 4, 4, 4]}], "children": [
        {"name": "content", "components": [
          {"$type": "Engine.RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
           "pivot": [0.5, 1], "anchoredPosition": [30, 40], "sizeDelta": [200, 240]}], "children": [
          {"name": "row0", "components": [
            {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 70]},
            {"$type": "Engine.Image", "color": [0.9, 0.3, 0.3, 1]}]},
          {"name": "row1", "components": [
            {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -80], "sizeDelta": [0, 70]},
            {"$type": "Engine.Image", "color": [0.3, 0.9, 0.3, 1]}], "children": [
            {"name": "label", "components": [
              {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"$type": "Engine.Text", "text": "Row two", "fontSize": 20, "alignment": 4,
               "color": [0, 0, 0, 1]}]}]},
          {"name": "row2", "components": [
            {"$type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -160], "sizeDelta": [0, 70]},
            {"$type": "Engine.Image", "color": [0.3, 0.3, 0.9, 1]}]}]}]}]},
    {"name": "overlay", "components": [{"$type": "Engine.Canvas", "sortingOrder": 5}], "children": [
      {"name": "badge", "components": [
        {"$type": "Engine.RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
         "anchoredPosition": [-40, 40], "sizeDelta": [60, 60]},
        {"$type": "Engine.Image", "color": [0, 0, 0, 0.5]}]}]}
  ]
})";

// Holds the simulated phone, the runtime and the scene for one test. A test sets mRoot, through
// OpenDrawables or by itself, to have its objects destroyed at the end; objects made outside that
// root are the test's own to destroy.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : mPrevious(Engine::Platform::Install(MakePhone())) {}
  ~RendererTest() override {
    // Null when the test made no root. The scene goes first, then a frame runs, and only after
    // that are the bundles its assets came from unloaded. The previous platform is put back last.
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

  // The test scene, with the panel's sprite cut from an atlas for its borders.
  void OpenDrawables() {
    // The ASSERT macros return from this function, which is why it is void and hands its result
    // over in mRoot.
    Engine::BundleWriter writer;
    ASSERT_TRUE(writer.Add("art/checker.sp", Checker()).Ok());
    ASSERT_TRUE(writer.Add("art/panel.tex", Panel()).Ok());
    ASSERT_TRUE(writer
                    .Add("art/ui.atlas", R"({"texture": "art/panel.tex", "sprites": [
                          {"name": "panel", "rect": [0, 0, 24, 24], "border": [6, 6, 6, 6]}]})")
                    .Ok());
    ASSERT_TRUE(writer.Add("drawables.prefab", kDrawables).Ok());
    ASSERT_TRUE(writer.WriteTo(mDir / "art.bundle").Ok());
    auto bundle = Engine::AssetBundle::LoadFromFile(mDir / "art.bundle");
    ASSERT_TRUE(bundle);
    mRoot = bundle->LoadAsset<Engine::ObjectTemplate>("drawables.prefab")->Instantiate();
    ASSERT_TRUE(mRoot);
    auto atlas = bundle->LoadAsset<Engine::SpriteAtlas>("art/ui.atlas");
    // The prefab gives the panel's image type 1 but no sprite. The sprite is set here, from the
    // atlas, because the borders are part of the atlas entry.
    Find<Engine::Image>("ui/panel")->SetSprite(atlas->GetSprite("panel"));
    // Comes after the sprite is set, so that the frame already sees the panel as it will be drawn.
    mRuntime.Frame(1.0 / 60);
  }

  template <class T>
  std::shared_ptr<T> Find(const std::string& path) {
    // The path starts below the root, with a slash between levels, as in "ui/viewport/content". It
    // must name an object of the scene, since the result of the search is used at once.
    return mRoot->GetTransform().Find(path)->GetSceneObject()->GetComponent<T>();
  }

  // Must stay ahead of the runtime: members are initialised in this order, and installing the
  // phone is part of initialising this one.
  std::shared_ptr<Engine::Platform> mPrevious;
  Engine::Runtime mRuntime{1};
  Engine::Testing::TempFolder mDir;
  std::shared_ptr<Engine::SceneObject> mRoot;
};

TEST_F(RendererTest, EachDrawableKindMatchesItsReferencePicture) {
  OpenDrawables();
  // Takes its size from the installed platform, unlike the other tests, which pass it in. The size
  // is checked first, so a wrong screen is told apart from a wrong picture.
  auto renderer = Engine::Renderer::ForScreen();
  ASSERT_EQ(renderer->Width(), kWidth);
  ASSERT_EQ(renderer->Height(), kHeight);
  renderer->Draw();
  RenderTest::ExpectGolden(renderer->Picture(), "drawables");
}

TEST_F(RendererTest, WhatIsHiddenOrMaskedAwayCostsNoDrawCall) {
  OpenDrawables();
  Engine::Renderer renderer(kWidth, kHeight);
  renderer.Draw();
  // The later counts are compared with this one, so the test need not know how many calls the
  // whole scene takes.
  const std::size_t all = renderer.DrawCalls();

  // Scrolled wholly out of the viewport, the two rows in view and the label are not drawn (the
  // third row was below the viewport already).
  Find<Engine::RectTransform>("ui/viewport/content")->SetAnchoredPosition({30, 400});
  // The viewport is 120 high. At the first offset of 40, row 0 spans -40 to 30 from its top, row 1
  // spans 40 to 110 and row 2 starts at 120, just outside. At 400 the content, 240 high, ends 160
  // above the top.
  renderer.Draw();
  EXPECT_EQ(renderer.DrawCalls(), all - 3);

  // Three more are hidden, each in its own way and each worth one call: the badge by its disabled
  // canvas, the far sprite by its inactive object, and the simple image by an alpha of 0.
  Find<Engine::Canvas>("overlay")->SetEnabled(false);
  mRoot->GetTransform().Find("far")->GetSceneObject()->SetActive(false);
  Find<Engine::Image>("ui/simple")->SetColor({1, 1, 1, 0});
  renderer.Draw();
  EXPECT_EQ(renderer.DrawCalls(), all - 6);
}

// The width in pixels of what is not background on the picture's middle row.
int DrawnWidth(const PngImage& picture) {
  int drawn = 0;
  // The first byte of the middle row: for 360 x 640 that is 320 * 360 * 4 = 460800.
  const std::size_t row = std::size_t{picture.height / 2} * picture.width * 4;
  for (std::uint32_t x = 0; x < picture.width; ++x) {
    // The + 1 picks green, which is 255 in white and 0 in the red background. The threshold
    // halfway between decides for blended edge pixels.
    if (picture.rgba[row + x * 4 + 1] > 128) ++drawn;  // the sprite is white, the background red
  }
  return drawn;
}

TEST_F(RendererTest, APerspectiveCameraShowsFartherSpritesSmallerAndLeavesOutThoseBehindIt) {
  Engine::BundleWriter writer;
  ASSERT_TRUE(
      writer.Add("white.sp", Picture(100, 100, [](auto, auto) { return 0xffffffffu; })).Ok());
  ASSERT_TRUE(writer.WriteTo(mDir / "white.bundle").Ok());
  auto bundle = Engine::AssetBundle::LoadFromFile(mDir / "white.bundle");
  ASSERT_TRUE(bundle);
  // Kept in mRoot, so the fixture destroys the camera and the sprite along with it.
  mRoot = Engine::SceneObject::Create("root");
  auto cameraObject = Engine::SceneObject::Create("camera", mRoot->GetTransform());
  // The tag makes this the main camera. It is given no position, so it stays at the origin, and
  // the sprite is in front of it at a positive z.
  cameraObject->SetTag(Engine::Camera::kMainCameraTag);
  auto camera = cameraObject->AddComponent<Engine::Camera>();
  // The tangent of half this angle is 1, so the half height seen at a distance equals that
  // distance. The camera is not made orthographic here; the widths below hold only for a
  // perspective one.
  camera->SetFieldOfView(90);
  camera->SetBackgroundColor({1, 0, 0, 1});
  auto spriteObject = Engine::SceneObject::Create("sprite", mRoot->GetTransform());
  spriteObject->AddComponent<Engine::SpriteRenderer>()->SetSprite(
      bundle->LoadAsset<Engine::Sprite>("white.sp"));
  mRuntime.Frame(1.0 / 60);
  Engine::Renderer renderer(kWidth, kHeight);

  // At 90 degrees the screen's half height, 320 pixels, spans the distance; the sprite is one
  // unit wide.
  const std::pair<float, int> depths[] = {{2.0f, 160}, {4.0f, 80}, {8.0f, 40}};
  // 100 pixels of sprite are 1 unit, and a unit at distance d takes 320 / d pixels: 160 at 2, 80
  // at 4 and 40 at 8. Two pixels are allowed for the edges.
  for (const auto& [depth, width] : depths) {
    spriteObject->GetTransform().SetLocalPosition({0, 0, depth});
    renderer.Draw();
    EXPECT_NEAR(DrawnWidth(renderer.Picture()), width, 2) << depth;
  }
  // One unit behind the camera. Filling the background is not counted as a draw call, so the count
  // falls to 0.
  spriteObject->GetTransform().SetLocalPosition({0, 0, -1});
  renderer.Draw();
  EXPECT_EQ(renderer.DrawCalls(), 0u);
  EXPECT_EQ(DrawnWidth(renderer.Picture()), 0);
}

// Hides the characters of its text from the given one on, as a typing effect does.
class HideFrom : public Engine::ComponentOf<HideFrom>, public Engine::IMeshModifier {
  ENGINE_OBJECT(HideFrom)

 public:
  // Counted in characters, not vertices; 0 hides the whole text.
  std::size_t first = 0;
  // Each character has four vertices in a row, so character 4 starts at vertex 16. Only alpha
  // changes and no vertex is removed, and a start beyond the end changes nothing.
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override {
    for (std::size_t i = first * 4; i < vertices.size(); ++i) vertices[i].color.a = 0;
  }
};

// Pixels of the picture that are darker than the white background.
int InkedPixels(const PngImage& picture) {
  int inked = 0;
  // Looks at red alone, which is enough for black on white. The comparison adds 1 or 0 for each
  // pixel.
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) inked += picture.rgba[i] < 128;
  return inked;
}

TEST_F(RendererTest, ATextDrawsEachCharacterWithTheAlphaItsMeshGivesIt) {
  auto canvas = Engine::SceneObject::Create("ui");
  canvas->AddComponent<Engine::Canvas>();
  auto background = Engine::SceneObject::Create("paper", canvas->GetTransform());
  auto paper = background->AddComponent<Engine::RectTransform>();
  // Anchors at opposite corners with no size added stretch the paper over the whole canvas. The
  // text needs this white ground, as InkedPixels counts whatever is dark.
  paper->SetAnchorMin({0, 0});
  paper->SetAnchorMax({1, 1});
  paper->SetSizeDelta({0, 0});
  background->AddComponent<Engine::Image>();
  auto object = Engine::SceneObject::Create("story", canvas->GetTransform());
  object->AddComponent<Engine::RectTransform>()->SetSizeDelta({340, 80});
  auto text = object->AddComponent<Engine::Text>();
  text->SetFontSize(32);
  text->SetColor({0, 0, 0, 1});
  text->SetText("MMMM MMMM");
  mRuntime.Frame(1.0 / 60);
  Engine::Renderer renderer(kWidth, kHeight);
  renderer.Draw();
  const int whole = InkedPixels(renderer.Picture());
  // Without this, a text that draws nothing would pass the comparisons below, with 0 against 0.
  ASSERT_GT(whole, 100);

  auto hide = object->AddComponent<HideFrom>();
  // Four letters of the first word stay. The space adds no ink, so about half of the dark pixels
  // should be left.
  hide->first = 4;  // the second word
  // Setting a field of the modifier tells the text nothing. It has to be marked dirty, and a frame
  // has to run, before Draw can show the new alpha.
  text->SetVerticesDirty();
  mRuntime.Frame(1.0 / 60);
  renderer.Draw();
  const int half = InkedPixels(renderer.Picture());
  // An eighth of the whole either way: with 800 dark pixels, 300 to 500 pass. Hiding nothing or
  // everything falls well outside.
  EXPECT_NEAR(half, whole / 2, whole / 8);

  hide->first = 0;
  text->SetVerticesDirty();
  mRuntime.Frame(1.0 / 60);
  renderer.Draw();
  EXPECT_EQ(InkedPixels(renderer.Picture()), 0);
  // This canvas is not in mRoot, so the fixture would not destroy it.
  canvas->Destroy();
}

TEST_F(RendererTest, PicturesAreWrittenAsPngFilesAndReadBack) {
  OpenDrawables();
  Engine::Renderer renderer(kWidth, kHeight);
  renderer.Draw();
  ASSERT_TRUE(renderer.WritePng(mDir / "frame.png").Ok());
  std::ifstream in(mDir / "frame.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const std::optional<PngImage> read = PngImage::Decode(bytes, nullptr);
  ASSERT_TRUE(read);
  // PNG is lossless, so the pixels must match exactly, with no tolerance.
  EXPECT_EQ(read->rgba, renderer.Picture().rgba);
  // The camera's background where nothing else is drawn: the bottom-left corner.
  const std::size_t corner = (std::size_t{kHeight} - 1) * kWidth * 4;
  // The background of 0.55, 0.75 and 0.45 times 255 is 140.25, 191.25 and 114.75, each rounded to
  // the nearest byte.
  EXPECT_EQ(std::vector<std::uint8_t>(read->rgba.begin() + corner, read->rgba.begin() + corner + 4),
            (std::vector<std::uint8_t>{140, 191, 115, 255}));

  // The folder does not exist, and the write has to report that as a failed result instead of
  // making the folder.
  const Engine::IoResult<void> refused = renderer.WritePng(mDir / "missing" / "frame.png");
  EXPECT_FALSE(refused.Ok());
}

}  // namespace

// Stands after the anonymous namespace, where HideFrom can still be named within the same source
// file, and lists the modifier interface beside the component base.
ENGINE_REGISTER(HideFrom, "Test.HideFrom", Game,
                .Base<Engine::Component>().Implements<Engine::IMeshModifier>())
