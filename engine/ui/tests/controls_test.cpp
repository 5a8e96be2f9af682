/*
 * Exercises sliders, toggles, buttons and images through their public setters and through
 * simulated pointer input, then checks that a cloned hierarchy keeps their settings. Each test
 * builds its elements under the fixture's canvas. Listeners append to local vectors, so the
 * expectations cover how often and in which order changes are reported as well as the final
 * values. Pointer positions are screen coordinates, which the tests choose to match the rectangles
 * they create.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/testing/ui_fixture.h"

using Engine::Button;
using Engine::Image;
using Engine::ImageType;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::SelectionState;
using Engine::Slider;
using Engine::SliderDirection;
using Engine::Toggle;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ControlsTest : public UiFixture::UiTest {
 protected:
  std::shared_ptr<SceneObject> canvas = MakeCanvas("canvas");
};

// One row of the limits test: the range, the rounding mode, the value given and the value that
// must come back.
struct SliderCase {
  float minValue, maxValue;
  bool wholeNumbers;
  float set, expected;
};

TEST_F(ControlsTest, ASliderKeepsItsValueWithinItsLimits) {
  // The rows with whole numbers cover rounding both ways and a value that would round to 13 but
  // must stop at 10. The rows from 5 to 2 show that limits given in reverse still bound the value
  // between 2 and 5.
  const SliderCase cases[] = {
      {0, 1, false, 0.5f, 0.5f}, {0, 1, false, 2, 1},    {0, 1, false, -1, 0},
      {0, 10, true, 3.6f, 4},    {0, 10, true, 3.4f, 3}, {0, 10, true, 12.7f, 10},
      {5, 2, false, 1, 2},       {5, 2, false, 9, 5},    {-3, -1, false, 0, -1},
  };
  for (const SliderCase& c : cases) {
    // A new slider for each row keeps the value and limits of one case from affecting the next.
    auto slider = MakeElement<Slider>(*canvas, "slider", {0, 0, 100, 20});
    slider->SetMinValue(c.minValue);
    slider->SetMaxValue(c.maxValue);
    slider->SetWholeNumbers(c.wholeNumbers);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->GetValue(), c.expected)
        << c.minValue << ".." << c.maxValue << " set " << c.set;
  }
}

TEST_F(ControlsTest, ASliderReportsEachChangeOfItsValueOnce) {
  auto slider = MakeElement<Slider>(*canvas, "slider", {0, 0, 100, 20});
  slider->SetMaxValue(10);
  std::vector<float> changes;
  // Added after the maximum is set, so the list starts with the first SetValue.
  slider->OnValueChanged().Add([&changes](float value) { changes.push_back(value); });

  slider->SetValue(7.5f);
  slider->SetValue(7.5f);  // unchanged
  slider->SetValue(20);    // clamped to 10
  slider->SetValue(11);    // clamped to 10 again: unchanged
  // Changes the value to 6 silently, which makes the next limit change a real one: 6 drops to 4
  // and is reported.
  slider->SetValueWithoutNotify(6);
  slider->SetMaxValue(4);  // the value follows the limit
  slider->SetWholeNumbers(true);
  slider->SetMinValue(0.6f);  // 4 stays within
  // Not-a-number must leave both the value and the list of changes untouched.
  slider->SetValue(kNaN);
  EXPECT_EQ(changes, (std::vector<float>{7.5f, 10, 4}));
  EXPECT_EQ(slider->GetValue(), 4);
  // The value sits at the maximum, so the fraction is 1 although the minimum is no longer zero.
  EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), (4 - 0.6f) / (4 - 0.6f));

  slider->SetMinValue(0);
  // The range is 0 to 4 again and whole numbers are still on, so the fraction gives 2.4 and the
  // slider stores and reports 2.
  slider->SetNormalizedValue(0.6f);  // 2.4, rounded
  EXPECT_EQ(slider->GetValue(), 2);
  EXPECT_EQ(changes.back(), 2);
}

TEST_F(ControlsTest, ASliderFillsAndPlacesItsHandleByDirection) {
  auto slider = MakeElement<Slider>(*canvas, "slider", {0, 0, 100, 20});
  auto fill = MakeElement<Image>(*slider->GetSceneObject(), "fill", {0, 0, 0, 0});
  auto handle = MakeElement<Image>(*slider->GetSceneObject(), "handle", {0, 0, 10, 10});
  auto fillRect = fill->GetRectTransform();
  auto handleRect = handle->GetRectTransform();
  slider->SetFillRect(fillRect);
  slider->SetHandleRect(handleRect);
  slider->SetValue(0.25f);
  EXPECT_EQ(fillRect->AnchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(fillRect->AnchorMax(), glm::vec2(0.25f, 1));
  // Both horizontal anchors of the handle coincide at the value, so it moves along the track
  // without stretching.
  EXPECT_EQ(handleRect->AnchorMin(), glm::vec2(0.25f, 0));
  EXPECT_EQ(handleRect->AnchorMax(), glm::vec2(0.25f, 0));

  slider->SetDirection(SliderDirection::TopToBottom);
  // Running from the top, a value of 0.25 fills the uppermost quarter, from 0.75 to 1, and the
  // fill spans the full width again.
  EXPECT_EQ(fillRect->AnchorMin(), glm::vec2(0, 0.75f));
  EXPECT_EQ(fillRect->AnchorMax(), glm::vec2(1, 1));
  // The horizontal 0.25 is left from the earlier direction: placing the handle changes its anchors
  // along the current axis alone.
  EXPECT_EQ(handleRect->AnchorMin(), glm::vec2(0.25f, 0.75f));

  // From here the value goes to the image's fill amount instead of shortening the fill's
  // rectangle.
  fill->SetImageType(ImageType::Filled);
  slider->SetValue(0.5f);
  EXPECT_EQ(fill->GetFillAmount(), 0.5f);
  EXPECT_EQ(fillRect->AnchorMax(), glm::vec2(1, 1));
}

TEST_F(ControlsTest, PressingAndDraggingOnASliderSetTheValueUnderThePointer) {
  auto events = MakeEventSystem();
  auto slider = MakeElement<Slider>(*canvas, "slider", {100, 100, 200, 20});
  MakeElement<Image>(*slider->GetSceneObject(), "track", {0, 0, 200, 20});
  slider->SetMaxValue(100);
  std::vector<float> changes;
  slider->OnValueChanged().Add([&changes](float value) { changes.push_back(value); });

  // The slider covers x from 100 to 300, so 150 is a quarter of the way and gives 25 out of 100.
  // The move to 250 gives 75, and 400 lies past the end and stops at 100.
  Press({150, 110});
  EXPECT_EQ(slider->GetValue(), 25);
  MoveTo({250, 110});
  MoveTo({400, 110});  // past the end
  Release({400, 110});
  // The release happens where the last move ended and must not add a fourth entry.
  EXPECT_EQ(changes, (std::vector<float>{25, 75, 100}));

  // A tap at the place that gave 25 before must now leave the value at 100.
  slider->SetInteractable(false);
  Tap({150, 110});
  EXPECT_EQ(slider->GetValue(), 100);
}

TEST_F(ControlsTest, ATapFlipsAToggleAndItsCheckMark) {
  auto events = MakeEventSystem();
  auto toggle = MakeElement<Toggle>(*canvas, "toggle", {0, 0, 50, 50});
  MakeElement<Image>(*toggle->GetSceneObject(), "background", {0, 0, 50, 50});
  auto check = MakeElement<Image>(*toggle->GetSceneObject(), "check", {10, 10, 30, 30});
  toggle->SetGraphic(check);
  std::vector<bool> changes;
  toggle->OnValueChanged().Add([&changes](bool on) { changes.push_back(on); });

  Tap({25, 25});
  // The toggle starts switched on, so the first tap turns it off.
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(check->DisplayedColor().a, 0);
  Tap({25, 25});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(check->DisplayedColor().a, 1);
  // Neither call may reach the listener: the first changes nothing and the second is silent. The
  // second must still hide the check mark.
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(check->DisplayedColor().a, 0);
}

TEST_F(ControlsTest, AButtonTintsItsGraphicByState) {
  auto events = MakeEventSystem();
  auto image = MakeElement<Image>(*canvas, "button", {0, 0, 100, 100});
  image->SetColor({1, 0, 0, 1});
  auto button = image->GetSceneObject()->AddComponent<Button>();
  Engine::ColorBlock colors;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledColor = {1, 1, 1, 0.25f};
  button->SetColors(colors);
  // No target was set, so the button must have picked up the image on its own object.
  ASSERT_EQ(button->GetTargetGraphic(), image);

  Press({50, 50});
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
  // The tint multiplies the image's colour: red times one half gives 0.5, while green and blue
  // stay 0. The image's own colour is not overwritten, which is what lets the release restore it.
  EXPECT_EQ(image->DisplayedColor(), glm::vec4(0.5f, 0, 0, 1));
  EXPECT_EQ(image->GetColor(), glm::vec4(1, 0, 0, 1));
  Release({50, 50});
  EXPECT_EQ(image->DisplayedColor(), glm::vec4(1, 0, 0, 1));

  button->SetInteractable(false);
  EXPECT_EQ(image->DisplayedColor(), glm::vec4(1, 0, 0, 0.25f));
  button->SetEnabled(false);
  // Disabling the component takes the tint away altogether, even though the button is still not
  // interactable.
  EXPECT_EQ(image->DisplayedColor(), glm::vec4(1, 0, 0, 1));
}

TEST_F(ControlsTest, FillAmountsStayWithinZeroAndOne) {
  auto image = MakeElement<Image>(*canvas, "image", {0, 0, 10, 10});
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-0.5f, 0}, {1.5f, 1}, {kNaN, 1}};
  for (auto [set, expected] : cases) {
    image->SetFillAmount(set);
    EXPECT_EQ(image->GetFillAmount(), expected) << set;
    // Resetting to 1 gives the following case a known start. The 1 expected for not-a-number is
    // thus also the amount held before that call.
    image->SetFillAmount(1);
  }
}

TEST_F(ControlsTest, InstantiateCopiesControlsWithTheirFieldsAndInnerReferences) {
  auto sprite = std::make_shared<Engine::Canvas>();  // any object stands in for a sprite
  auto panel = MakeElement<Image>(*canvas, "panel", {10, 20, 300, 200});
  panel->SetSprite(sprite);
  panel->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
  panel->SetImageType(ImageType::Filled);
  panel->SetFillAmount(0.3f);
  panel->SetRaycastTarget(false);
  panel->GetRectTransform()->SetPivot({0.25f, 0.75f});
  // The panel is the root of the cloned tree; the controls below are added to it or placed beneath
  // it, so that references between them lie inside the tree.
  SceneObject& root = *panel->GetSceneObject();

  auto button = root.AddComponent<Button>();
  button->SetInteractable(false);
  // An empty listener, there to be counted: the copy must have none while the source keeps its
  // own.
  button->OnClick().Add([] {});
  auto label = MakeElement<Engine::Text>(root, "label", {0, 0, 100, 30});
  label->SetText("Play");
  label->SetFontSize(22);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  auto slider = MakeElement<Slider>(root, "slider", {0, 40, 100, 20});
  slider->SetMaxValue(5);
  slider->SetWholeNumbers(true);
  slider->SetValue(3);
  auto fill = MakeElement<Image>(*slider->GetSceneObject(), "fill", {0, 0, 0, 0});
  // With 3 out of 5 the fill's upper anchor is at 0.6, which the end of the test relies on.
  slider->SetFillRect(fill->GetRectTransform());
  auto toggle = MakeElement<Toggle>(root, "toggle", {0, 80, 20, 20});
  auto check = MakeElement<Image>(*toggle->GetSceneObject(), "check", {0, 0, 20, 20});
  toggle->SetGraphic(check);
  toggle->SetIsOn(false);
  auto rich = MakeElement<Engine::TextMeshUI>(root, "rich", {0, 100, 50, 20});
  rich->SetText("<b>9</b>");
  auto world = SceneObject::Create("world", root.GetTransform())->AddComponent<Engine::TextMesh>();
  world->SetText("sign");
  world->SetFontSize(12);

  // Using the same canvas as parent lets the screen rectangles of copy and source be compared
  // directly.
  auto copy = SceneObject::Instantiate(root, &canvas->GetTransform());
  ASSERT_NE(copy, nullptr);
  auto copyPanel = copy->GetComponent<Image>();
  // The sprite is not part of the cloned tree, so copy and source share the same object.
  EXPECT_EQ(copyPanel->GetSprite(), sprite);
  EXPECT_EQ(copyPanel->GetColor(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(copyPanel->GetImageType(), ImageType::Filled);
  EXPECT_EQ(copyPanel->GetFillAmount(), 0.3f);
  EXPECT_FALSE(copyPanel->IsRaycastTarget());
  EXPECT_EQ(copyPanel->GetRectTransform()->Pivot(), glm::vec2(0.25f, 0.75f));
  EXPECT_EQ(copyPanel->GetRectTransform()->ScreenRect(), panel->GetRectTransform()->ScreenRect());

  auto copyButton = copy->GetComponent<Button>();
  EXPECT_FALSE(copyButton->IsInteractable());
  // A reference to something inside the tree must lead to its counterpart in the copy, not back to
  // the source's image.
  EXPECT_EQ(copyButton->GetTargetGraphic(), copyPanel);
  EXPECT_EQ(copyButton->OnClick().Count(), 0u);
  EXPECT_EQ(button->OnClick().Count(), 1u);

  auto copyLabel =
      copy->GetTransform().Find("label")->GetSceneObject()->GetComponent<Engine::Text>();
  EXPECT_EQ(copyLabel->GetText(), "Play");
  EXPECT_EQ(copyLabel->GetFontSize(), 22);
  EXPECT_EQ(copyLabel->GetAlignment(), Engine::TextAnchor::MiddleCenter);

  auto copySlider = copy->GetTransform().Find("slider")->GetSceneObject()->GetComponent<Slider>();
  EXPECT_EQ(copySlider->GetValue(), 3);
  EXPECT_EQ(copySlider->GetMaxValue(), 5);
  EXPECT_TRUE(copySlider->GetWholeNumbers());
  auto copyFill = copy->GetTransform().Find("slider/fill")->GetSceneObject();
  EXPECT_EQ(copySlider->GetFillRect(), copyFill->GetComponent<RectTransform>());
  // Moving the copy's slider to its maximum shows that the fill reference is in working order: the
  // copy's fill reaches 1 while the source's stays at 0.6.
  copySlider->SetValue(5);
  EXPECT_EQ(copyFill->GetComponent<RectTransform>()->AnchorMax(), glm::vec2(1, 1));
  EXPECT_EQ(fill->GetRectTransform()->AnchorMax(), glm::vec2(0.6f, 1));

  auto copyToggle = copy->GetTransform().Find("toggle")->GetSceneObject()->GetComponent<Toggle>();
  EXPECT_FALSE(copyToggle->IsOn());
  // The same rule for the toggle, whose check mark sits on a child object rather than on the
  // toggle itself.
  EXPECT_EQ(copyToggle->GetGraphic(),
            copy->GetTransform().Find("toggle/check")->GetSceneObject()->GetComponent<Image>());

  EXPECT_EQ(copy->GetTransform()
                .Find("rich")
                ->GetSceneObject()
                ->GetComponent<Engine::TextMeshUI>()
                ->GetText(),
            "<b>9</b>");
  // The world text lies in the cloned tree without a rectangle of its own being requested, and its
  // text and font size must come across too.
  auto copyWorld =
      copy->GetTransform().Find("world")->GetSceneObject()->GetComponent<Engine::TextMesh>();
  EXPECT_EQ(copyWorld->GetText(), "sign");
  EXPECT_EQ(copyWorld->GetFontSize(), 12);
}

}  // namespace
