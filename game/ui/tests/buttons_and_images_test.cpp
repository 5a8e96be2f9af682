/*
 * Tests the small UI controls through two fixtures. ControlsTest puts objects on a canvas and
 * drives them with pointer gestures or direct calls. UIImageTest starts an app over a bundle of
 * test sprites, so its tests run frames until a requested sprite shows. The switch and toggle
 * animation tests use that second fixture as well, with an animator controller decoded from a few
 * lines of JSON, and read the result from the state that is playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/animator_controller.h"
#include "engine/assets/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "framework/res/res_manager.h"
#include "framework/testing/test_app.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_extensions.h"
#include "game/ui/ui_image.h"
#include "game/ui/ui_item_list.h"
#include "game/ui/ui_mouse_event.h"
#include "game/ui/ui_random_image.h"
#include "game/ui/ui_switch.h"
#include "game/ui/ui_toggle.h"
#include "game/ui/ui_toggle_child.h"
#include "ui_fixture.h"

using Engine::Image;
using Engine::SceneObject;

namespace {

class ControlsTest : public GameUiTest::UiTest {};

TEST_F(ControlsTest, AButtonGreysItsImageAndGivesBackTheColourItFirstHad) {
  auto object = SceneObject::Create("buy", canvas->GetTransform());
  auto image = object->AddComponent<Image>();
  image->SetColor({0.1f, 0.8f, 0.3f, 1});
  auto button = object->AddComponent<Engine::Button>();
  auto greyable = object->AddComponent<Game::UIButton>();
  greyable->Enable(false);
  EXPECT_EQ(image->GetColor(), Game::UIButton::sGray);
  // Greying is a matter of looks here: the Button goes on taking clicks.
  EXPECT_TRUE(button->IsInteractable());
  image->SetColor({1, 0, 0, 1});  // a later change is not what the button remembers
  greyable->Enable(true);
  EXPECT_EQ(image->GetColor(), glm::vec4(0.1f, 0.8f, 0.3f, 1));
  // Compares addresses, because onClick has to be the Button's own event; a listener added to a
  // copy would not hear the clicks.
  EXPECT_EQ(&greyable->onClick(), &button->OnClick());

  // This object has neither an Image nor a Button, so Enable has to cope with both being absent.
  auto bare = SceneObject::Create("bare")->AddComponent<Game::UIButton>();
  bare->Enable(false);  // nothing to grey
  EXPECT_EQ(bare->CacheButton(), nullptr);
}

TEST_F(ControlsTest, APointerThatMovesLessThanTheDragThresholdClicksAndOtherwiseDrags) {
  auto rect = MakeRect(*canvas, "pad", {100, 100, 400, 400});
  rect->GetSceneObject()->AddComponent<Image>();
  auto pad = rect->GetSceneObject()->AddComponent<Game::UIMouseEvent>();
  std::vector<glm::vec2> clicks, drags;
  pad->OnMouseClick.Add([&clicks](glm::vec2 at) { clicks.push_back(at); });
  pad->OnMouseDrag.Add([&drags](glm::vec2 by) { drags.push_back(by); });
  // Nine pixels stay under the threshold and ten reach it, so the two gestures in this test pin
  // the limit from both sides.
  Drag({200, 200}, {209, 200}, 1);
  // The click carries the point of release, x 209, not the point of the press.
  EXPECT_EQ(clicks, std::vector<glm::vec2>{glm::vec2(209, 200)});
  EXPECT_TRUE(drags.empty());
  clicks.clear();
  Drag({200, 200}, {200, 210}, 1);
  EXPECT_TRUE(clicks.empty());
  // The pointer's y grows by 10 while the reported move is -10: the drag callback's y runs
  // opposite to the pointer's coordinates.
  EXPECT_EQ(drags, std::vector<glm::vec2>{glm::vec2(0, -10)});
  EXPECT_EQ(pad->PointerDownPosition, glm::vec2(200, 200));
  EXPECT_EQ(pad->PointerUpPosition, glm::vec2(200, 210));
}

TEST_F(ControlsTest, AToggleChildFollowsItsToggle) {
  auto object = SceneObject::Create("music", canvas->GetTransform());
  // Stays inactive until the toggle's state and Target are set, so the child wakes with both in
  // place and can hide its target straight away.
  object->SetActive(false);
  object->AddComponent<Image>();
  auto toggle = object->AddComponent<Engine::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  auto child = object->AddComponent<Game::UIToggleChild>();
  child->Target = SceneObject::Create("check", object->GetTransform());
  object->SetActive(true);
  EXPECT_FALSE(child->Target->IsActiveSelf());
  toggle->SetIsOn(true);
  EXPECT_TRUE(child->Target->IsActiveSelf());
  // The last change comes from a tap at the object's centre, which covers the pointer path as well
  // as SetIsOn.
  Tap(Engine::RectTransform::FrameOf(*object).ScreenRect().Center());
  EXPECT_FALSE(child->Target->IsActiveSelf());
}

TEST_F(ControlsTest, HelpersForMissingObjectsDoNothingAndARandomImagePicksOneOfItsSprites) {
  auto image = SceneObject::Create("icon", canvas->GetTransform())->AddComponent<Image>();
  Game::UIExtensions::Interactable(image, false);
  EXPECT_EQ(image->GetColor(), Game::UIButton::sGray);
  Game::UIExtensions::Interactable(image, true);
  EXPECT_EQ(image->GetColor(), glm::vec4(1));
  // The null calls have no expectation of their own; the test fails here by crashing.
  Game::UIExtensions::Interactable(nullptr, true);
  Game::UIExtensions::SetActive(image, false);
  EXPECT_FALSE(image->GetSceneObject()->IsActiveSelf());
  Game::UIExtensions::SetActive(nullptr, false);

  // The object was just made inactive, so the picks below also show that Random works on a hidden
  // image.
  auto random = image->GetSceneObject()->AddComponent<Game::UIRandomImage>();
  auto texture = std::shared_ptr<Engine::Texture>();
  // The sprites differ in the x of their rectangle alone, 0, 1 and 2, which later serves as the
  // index into `seen`.
  for (int i = 0; i < 3; ++i) {
    random->Sprites.push_back(std::make_shared<Engine::Sprite>(texture, glm::vec4(i, 0, 1, 1),
                                                               glm::vec2(0.5f), glm::vec4(0)));
  }
  std::vector<int> seen(3, 0);
  // If the pick is even, the chance that 60 draws miss one of the three is about 3 * (2/3)^60,
  // less than one in a billion, so a failure points to the picking and not to bad luck.
  for (int i = 0; i < 60; ++i) {
    random->Random();
    const auto* shown = dynamic_cast<const Engine::Sprite*>(image->GetSprite().get());
    ASSERT_NE(shown, nullptr);
    ++seen[static_cast<std::size_t>(shown->GetRect().x)];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

// Sprites by name from a real bundle: an atlas of two and a plain image.
class UIImageTest : public ::testing::Test {
 protected:
  // The assets go in before the app starts. In the 64 x 32 atlas switch_open lies at x 0 and
  // switch_close at x 32, and the banner is 120 wide, so the tests can tell the sprites apart by
  // their rectangles.
  void SetUp() override {
    app.AddAsset("ui.bundle", "ui_texture/common/icons.tex", Framework::Testing::Png(64, 32));
    app.AddAsset("ui.bundle", "ui_texture/common/icons.atlas",
                 Framework::Testing::Atlas("ui_texture/common/icons.tex",
                                           {"switch_open", "switch_close"}, 32));
    app.AddPackedSprite("ui.bundle", "ui_texture/common/switch_open.sp",
                        "ui_texture/common/icons.atlas", "switch_open");
    app.AddPackedSprite("ui.bundle", "ui_texture/common/switch_close.sp",
                        "ui_texture/common/icons.atlas", "switch_close");
    app.AddAsset("ui.bundle", "ui_texture/banner.sp", Framework::Testing::Png(120, 40));
    ASSERT_TRUE(app.Start());
    auto object = SceneObject::Create("icon");
    image = object->AddComponent<Image>();
    loader = object->AddComponent<Game::UIImage>();
  }

  // Null until a sprite has arrived, and also when the image holds some other kind of sprite, so
  // tests can wait on it.
  const Engine::Sprite* Shown() const {
    return dynamic_cast<const Engine::Sprite*>(image->GetSprite().get());
  }

  Framework::Testing::ResourcesTestApp app;
  std::shared_ptr<Image> image;
  std::shared_ptr<Game::UIImage> loader;
};

TEST_F(UIImageTest, ASpriteLoadsOnceByNameAndACallbackForTheShownNameRunsAtOnce) {
  int completed = 0;
  loader->SetImage("ui_texture/common/switch_close", [&completed] { ++completed; });
  ASSERT_TRUE(app.RunUntil([&] { return completed == 1; }));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->GetRect().x, 32);
  const auto first = image->GetSprite();
  loader->SetImage("ui_texture/common/switch_close");
  app.Frame();
  // The same pointer, not merely an equal sprite: asking again for the shown name must not replace
  // it.
  EXPECT_EQ(image->GetSprite(), first);
  loader->SetImage("ui_texture/common/switch_close", [&completed] { ++completed; });
  // No frame runs between the request and this check, so the callback must have run inside
  // SetImage.
  EXPECT_EQ(completed, 2);
}

TEST_F(UIImageTest, ANewRequestBeforeTheLoadFinishesDropsTheEarlierCallback) {
  int firstCalls = 0;
  int secondCalls = 0;
  loader->SetImage("ui_texture/common/switch_open", [&firstCalls] { ++firstCalls; });
  // Follows the first request with no frame between them, so that load has had no chance to
  // finish.
  loader->SetImage("ui_texture/banner", [&secondCalls] { ++secondCalls; });
  ASSERT_TRUE(app.RunUntil([&] { return secondCalls == 1; }));
  // Gives the dropped request ten more frames in which a late callback would show up.
  for (int i = 0; i < 10; ++i) app.Frame();
  EXPECT_EQ(firstCalls, 0);
  ASSERT_NE(Shown(), nullptr);
  // z holds the rectangle's width; 120 belongs to the banner, while an atlas sprite would give 32.
  EXPECT_EQ(Shown()->GetRect().z, 120);
}

TEST_F(UIImageTest, NativeSizeTakesTheSpritesPixels) {
  loader->SetImageNativeSize("ui_texture/banner", true);
  // The size can be taken only once the sprite is there, so the test waits for the sprite before
  // it looks.
  ASSERT_TRUE(app.RunUntil([&] { return Shown() != nullptr; }));
  EXPECT_EQ(image->GetRectTransform()->SizeDelta(), glm::vec2(120, 40));
}

}  // namespace

namespace {

// Wraps the text's own bytes in an asset entry and sends them through the regular decoder, so a
// test can write its animator states inline. The bytes belong to `json`, which outlives the
// decoding.
std::shared_ptr<Engine::AnimatorController> Controller(const std::string& json) {
  const Engine::AssetEntry entry{"switch.anim_c",
                                 "test.bundle",
                                 {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::static_pointer_cast<Engine::AnimatorController>(
      Engine::AnimatorController::Decode(entry).asset);
}

// Names are matched by hash on layer 0, so a spelling such as "idel" has to be the same here and
// in the JSON.
bool Playing(const Engine::Animator& animator, const char* state) {
  return animator.GetCurrentAnimatorStateInfo(0).IsName(Engine::Animator::StringToHash(state));
}

TEST_F(UIImageTest, AClickedSwitchTurnsOnShowsItsOpenSpritePlaysOpenAndNotifiesOnce) {
  auto object = loader->GetSceneObject()->shared_from_this();
  auto sceneObject = std::static_pointer_cast<SceneObject>(object);
  auto animator = sceneObject->AddComponent<Engine::Animator>();
  animator->SetController(Controller(R"({"states": [{"name": "idel"}, {"name": "over"},
                                          {"name": "open"}, {"name": "close"}]})"));
  auto button = sceneObject->AddComponent<Engine::Button>();
  auto toggle = sceneObject->AddComponent<Game::UISwitch>();
  // Assigned before the first frame, since the switch reports a missing animator in that frame and
  // then ignores clicks, as the next test shows.
  toggle->_animator = animator;
  std::vector<bool> changes;
  toggle->OnValueChanged = [&changes](bool on) { changes.push_back(on); };
  app.Frame();  // starts
  EXPECT_TRUE(Playing(*animator, "idel"));
  button->OnPointerClick({});
  EXPECT_TRUE(toggle->IsOn());
  // A single entry shows both the new state and that one click notifies once.
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_TRUE(Playing(*animator, "open"));
  // The name changes during the click, but the sprite itself arrives frames later, hence the wait
  // that follows.
  EXPECT_EQ(loader->ImageName(), "ui_texture/common/switch_open");
  ASSERT_TRUE(app.RunUntil([&] { return Shown() != nullptr; }));
  EXPECT_EQ(Shown()->GetRect().x, 0);  // the first sprite of the atlas
  button->OnPointerClick({});
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Playing(*animator, "close"));
}

TEST_F(UIImageTest, ASwitchWithoutAnAnimatorSaysSoAndIgnoresClicks) {
  auto sceneObject =
      std::static_pointer_cast<SceneObject>(loader->GetSceneObject()->shared_from_this());
  auto button = sceneObject->AddComponent<Engine::Button>();
  auto toggle = sceneObject->AddComponent<Game::UISwitch>();
  app.Frame();
  EXPECT_TRUE(app.Log().Contains("no find component (Animator)"));
  button->OnPointerClick({});
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(UIImageTest, AToggleAnimatorPlaysSelectedNormalAndPressed) {
  auto sceneObject = SceneObject::Create("tab");
  // The toggle is configured while inactive, so the component wakes to a toggle that is off and
  // plays Normal.
  sceneObject->SetActive(false);
  auto animator = sceneObject->AddComponent<Engine::Animator>();
  animator->SetController(Controller(R"({"states": [{"name": "Normal"}, {"name": "Selected"},
                                          {"name": "Pressed"}, {"name": "Disabled"}]})"));
  auto toggle = sceneObject->AddComponent<Engine::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  auto tab = sceneObject->AddComponent<Game::UIToggle>();
  sceneObject->SetActive(true);
  EXPECT_TRUE(Playing(*animator, "Normal"));
  toggle->SetIsOn(true);
  EXPECT_TRUE(Playing(*animator, "Selected"));
  toggle->SetIsOn(false);
  EXPECT_TRUE(Playing(*animator, "Normal"));
  // Puts the animator in Selected by hand while the toggle is off: turning on from there plays
  // Pressed, whereas turning on from Normal played Selected.
  animator->Play(Engine::Animator::StringToHash("Selected"));
  toggle->SetIsOn(true);
  EXPECT_TRUE(Playing(*animator, "Pressed"));
  // Disabling also switches the toggle off and goes back to Normal, although the controller has a
  // Disabled state.
  tab->SetEnabled(false);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(Playing(*animator, "Normal"));
}

}  // namespace
