/*
 * Builds UI objects from JSON templates packed into a bundle and checks that fields reach the
 * components, that wrong kinds of value are refused and that unusable numbers are replaced. The
 * path is the same in each test: OpenBundle writes the entries to a file in a temporary folder and
 * loads it, LoadAsset gives the template and Instantiate makes the objects. Error messages are
 * read from a log sink that the fixture installs for its lifetime. Loaded bundles are shared by
 * the process, so the fixture unloads them before it opens another and when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/console.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/ui_fixture.h"

namespace {

using Engine::SceneObject;

// The 800 x 600 screen at scale 2 is a 400 x 300 canvas.
const char* const kScreen = R"({
  "name": "screen",
  "components": [{"$type": "Engine.Canvas", "sortingOrder": 3, "scaleFactor": 2}],
  "children": [
    {"name": "events", "components": [{"$type": "Engine.EventSystem", "dragThreshold": 24}]},
    {"name": "panel", "components": [
      {"$type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
       "sizeDelta": [-20, -40], "anchoredPosition": {"x": 10, "y": -20}},
      {"$type": "Engine.Image", "color": [1, 0, 0, 0.5], "raycastTarget": false,
       "sprite": {"asset": "ui/art.txt"}, "type": 3, "fillMethod": 0, "fillOrigin": 1,
       "fillAmount": 0.25}]},
    {"name": "title", "components": [
      {"$type": "Engine.Text", "text": "Hello", "fontSize": 48, "alignment": 4,
       "color": [0, 0, 1, 1]}]},
    {"name": "rich", "components": [
      {"$type": "Engine.TextMeshUI", "text": "<b>9</b>", "fontSize": 30.5, "alignment": 8}]},
    {"name": "sign", "components": [
      {"$type": "Engine.TextMesh", "text": "Farm", "color": [0, 1, 0, 1], "fontSize": 12,
       "alignment": 1}]},
    {"name": "play", "components": [
      {"$type": "Engine.Image"},
      {"$type": "Engine.Button", "interactable": false, "transition": 0, "targetGraphic": "title",
       "colors": {"normalColor": [1, 1, 1, 1], "pressedColor": [0.5, 0.5, 0.5, 1],
                  "disabledColor": [0.2, 0.2, 0.2, 0.4], "colorMultiplier": 2}}]},
    {"name": "volume", "components": [
      {"$type": "Engine.Slider", "minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true,
       "direction": 2, "fillRect": "volume/fill", "handleRect": "volume/handle"}],
     "children": [
       {"name": "fill", "components": [{"$type": "Engine.RectTransform"}]},
       {"name": "handle", "components": [{"$type": "Engine.RectTransform"}]}]},
    {"name": "sound", "components": [
      {"$type": "Engine.Toggle", "isOn": false, "graphic": "sound/check"}],
     "children": [{"name": "check", "components": [{"$type": "Engine.Image"}]}]}
  ]
})";

class UiFieldsTest : public UiFixture::UiTest {
 protected:
  // The tests provoke errors on purpose, so standard output is silenced and messages are read from
  // mLog, which is already built when this body runs.
  UiFieldsTest() {
    Engine::Console::SetStandardOutput(false);
    Engine::Console::AddSink(mLog);
  }
  ~UiFieldsTest() override {
    // This body runs before the members are destroyed, so bundles are unloaded while mDir still
    // holds their file and mLog still listens.
    UnloadBundles();
    Engine::Console::RemoveSink(mLog);
    Engine::Console::SetStandardOutput(true);
  }

  static void UnloadBundles() {
    for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  }

  // Replaces the bundle of the previous call.
  std::shared_ptr<Engine::AssetBundle> OpenBundle(
      const std::map<std::string, std::string>& entries) {
    // Each call writes to the same path, so the bundle loaded from it goes before the file is
    // replaced.
    UnloadBundles();
    Engine::BundleWriter writer;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A failure here
    // therefore does not stop the helper, and callers check the result for null.
    for (const auto& [name, bytes] : entries) EXPECT_TRUE(writer.Add(name, bytes).Ok()) << name;
    const std::filesystem::path path = mDir / "ui.bundle";
    EXPECT_TRUE(writer.WriteTo(path).Ok());
    return Engine::AssetBundle::LoadFromFile(path);
  }

  // An instance of a template whose root holds `component` and nothing else.
  std::shared_ptr<SceneObject> InstantiateWith(const std::string& component) {
    // The component text becomes the sole element of the array, at index 0, which is why expected
    // error paths begin with /components/0.
    auto bundle =
        OpenBundle({{"one.prefab", R"({"name": "one", "components": [)" + component + "]}"}});
    auto made = bundle ? bundle->LoadAsset<Engine::ObjectTemplate>("one.prefab") : nullptr;
    return made ? made->Instantiate() : nullptr;
  }

  template <class T>
  static std::shared_ptr<T> Find(SceneObject& root, const std::string& path) {
    // Paths are relative to root, with slashes between names; a path that leads nowhere gives
    // null.
    Engine::Transform* found = root.GetTransform().Find(path);
    return found ? found->GetSceneObject()->GetComponent<T>() : nullptr;
  }

  Engine::Testing::TempFolder mDir;
  std::shared_ptr<Engine::CaptureSink> mLog = std::make_shared<Engine::CaptureSink>();
};

TEST_F(UiFieldsTest, ATemplateLaysOutItsControlsFromTheirFields) {
  auto bundle = OpenBundle({{"ui/screen.prefab", kScreen}, {"ui/art.txt", "art"}});
  ASSERT_TRUE(bundle);
  auto screen = bundle->LoadAsset<Engine::ObjectTemplate>("ui/screen.prefab");
  ASSERT_TRUE(screen);
  std::shared_ptr<SceneObject> root = screen->Instantiate();
  ASSERT_TRUE(root);

  auto canvas = root->GetComponent<Engine::Canvas>();
  EXPECT_EQ(canvas->SortingOrder(), 3);
  EXPECT_EQ(canvas->ScaleFactor(), 2.0f);
  EXPECT_EQ(Find<Engine::EventSystem>(*root, "events")->GetPixelDragThreshold(), 24.0f);

  // In canvas units the size is 400 - 20 by 300 - 40 and the top-left pivot sits at (10, 300 -
  // 20), which gives (10, 20, 380, 260); scale 2 doubles it.
  auto panel = Find<Engine::Image>(*root, "panel");
  // Stretched over the canvas less 20 x 40 units, its top-left corner 10 right of and 20 below
  // the canvas's, in pixels of scale 2.
  EXPECT_EQ(panel->GetRectTransform()->ScreenRect(), (Engine::Rect{20, 40, 760, 520}));
  EXPECT_EQ(panel->GetColor(), glm::vec4(1, 0, 0, 0.5f));
  EXPECT_FALSE(panel->IsRaycastTarget());
  ASSERT_TRUE(panel->GetSprite());
  // The sprite reference resolves to the same object that loading the asset by name returns.
  EXPECT_EQ(panel->GetSprite(), bundle->LoadAsset("ui/art.txt"));
  EXPECT_EQ(panel->GetImageType(), Engine::ImageType::Filled);
  EXPECT_EQ(panel->GetFillMethod(), Engine::FillMethod::Horizontal);
  EXPECT_EQ(panel->GetFillOrigin(), 1);
  EXPECT_EQ(panel->GetFillAmount(), 0.25f);

  auto title = Find<Engine::Text>(*root, "title");
  EXPECT_EQ(title->GetText(), "Hello");
  EXPECT_EQ(title->GetFontSize(), 48);
  // Alignment numbers run row by row from the upper left, three to a row: 4 is the middle of the
  // middle row, 8 the lower right and 1 the upper centre.
  EXPECT_EQ(title->GetAlignment(), Engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(title->GetColor(), glm::vec4(0, 0, 1, 1));
  auto rich = Find<Engine::TextMeshUI>(*root, "rich");
  EXPECT_EQ(rich->GetText(), "<b>9</b>");
  EXPECT_EQ(rich->GetFontSize(), 30.5f);
  EXPECT_EQ(rich->GetAlignment(), Engine::TextAnchor::LowerRight);
  auto sign = Find<Engine::TextMesh>(*root, "sign");
  EXPECT_EQ(sign->GetText(), "Farm");
  EXPECT_EQ(sign->GetColor(), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(sign->GetFontSize(), 12.0f);
  EXPECT_EQ(sign->GetAlignment(), Engine::TextAnchor::UpperCenter);

  auto play = Find<Engine::Button>(*root, "play");
  EXPECT_FALSE(play->IsInteractable());
  EXPECT_EQ(play->GetTransition(), Engine::SelectableTransition::None);
  // References to objects are paths from the template's root, so "title" finds the button's
  // sibling and not a child of the button.
  EXPECT_EQ(play->GetTargetGraphic(), title);
  const Engine::ColorBlock colors{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.2f, 0.2f, 0.2f, 0.4f}, 2};
  EXPECT_EQ(play->GetColors(), colors);

  // The slider placed its fill and handle at 4 of 0..10 from the bottom when it went live.
  auto volume = Find<Engine::Slider>(*root, "volume");
  EXPECT_EQ(volume->GetMaxValue(), 10.0f);
  EXPECT_EQ(volume->GetValue(), 4.0f);
  EXPECT_TRUE(volume->GetWholeNumbers());
  EXPECT_EQ(volume->GetDirection(), Engine::SliderDirection::BottomToTop);
  ASSERT_EQ(volume->GetFillRect(), Find<Engine::RectTransform>(*root, "volume/fill"));
  // (4 - 0) / (10 - 0) = 0.4, applied to the y anchors because the direction is bottom to top.
  EXPECT_EQ(volume->GetFillRect()->AnchorMax(), glm::vec2(1, 0.4f));
  ASSERT_EQ(volume->GetHandleRect(), Find<Engine::RectTransform>(*root, "volume/handle"));
  EXPECT_EQ(volume->GetHandleRect()->AnchorMin().y, 0.4f);

  auto sound = Find<Engine::Toggle>(*root, "sound");
  EXPECT_FALSE(sound->IsOn());
  ASSERT_EQ(sound->GetGraphic(), Find<Engine::Image>(*root, "sound/check"));
  EXPECT_EQ(sound->GetGraphic()->GetTintColor().a, 0.0f);  // faded out while off
}

TEST_F(UiFieldsTest, AValueOfTheWrongKindFailsTheTemplateNamingTheField) {
  // The second text holds the path of the offending field inside the template. Numbers can be
  // refused for their value too: 1e12 for sortingOrder, and 12.5 for the font size of Text,
  // although TextMeshUI accepts 30.5. Booleans and numbers do not stand in for each other, as
  // fillAmount true and isOn 1 show.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"$type": "Engine.RectTransform", "sizeDelta": "wide"})", "/components/0/sizeDelta: "},
      {R"({"$type": "Engine.RectTransform", "pivot": [0.5]})", "/components/0/pivot: "},
      {R"({"$type": "Engine.Canvas", "sortingOrder": 1e12})", "/components/0/sortingOrder: "},
      {R"({"$type": "Engine.Image", "color": "red"})", "/components/0/color: "},
      {R"({"$type": "Engine.Image", "fillAmount": true})", "/components/0/fillAmount: "},
      {R"({"$type": "Engine.Text", "fontSize": 12.5})", "/components/0/fontSize: "},
      {R"({"$type": "Engine.TextMesh", "text": 7})", "/components/0/text: "},
      {R"({"$type": "Engine.Button", "colors": {"normalColor": [1, 1]}})",
       "/components/0/colors/normalColor: "},
      {R"({"$type": "Engine.Slider", "fillRect": 3})", "/components/0/fillRect: "},
      {R"({"$type": "Engine.Toggle", "isOn": 1})", "/components/0/isOn: "},
      {R"({"$type": "Engine.EventSystem", "dragThreshold": "far"})",
       "/components/0/dragThreshold: "},
  };
  for (const auto& [component, message] : cases) {
    EXPECT_FALSE(InstantiateWith(component)) << component;
    EXPECT_TRUE(mLog->Contains("\"one.prefab\" in bundle ui.bundle: " + message)) << component;
    // Emptied so that the next case is matched against its own messages alone.
    mLog->Clear();
  }
}

// A file's number does not pass the setters; those that would leave no working UI are replaced
// by the default when the component wakes.
TEST_F(UiFieldsTest, ValuesThatWouldDisableTheUiFallBackToTheDefaults) {
  // SetScaleFactor would refuse 0 and keep the old value; here 0 arrives through the template, so
  // the instance is still made and ends up with 1.
  auto canvas = InstantiateWith(R"({"$type": "Engine.Canvas", "scaleFactor": 0})");
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->GetComponent<Engine::Canvas>()->ScaleFactor(), 1.0f);
  // An instance is named after its template plus "(Clone)", and the number is printed with six
  // decimals.
  EXPECT_TRUE(mLog->Contains("Canvas on \"one(Clone)\": scaleFactor 0.000000 is not above 0"));

  auto events = InstantiateWith(R"({"$type": "Engine.EventSystem", "dragThreshold": -5})");
  ASSERT_TRUE(events);
  EXPECT_EQ(events->GetComponent<Engine::EventSystem>()->GetPixelDragThreshold(),
            Engine::EventSystem::kDefaultDragThreshold);
  EXPECT_TRUE(mLog->Contains("EventSystem on \"one(Clone)\": dragThreshold -5.000000 is below 0"));
}

}  // namespace
