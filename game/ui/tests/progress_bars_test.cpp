#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/material.h"
#include "game/ui/color_slider.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_bar1.h"
#include "game/ui/stable_progress_bar.h"
#include "game/ui/ui_fill_amount_clamp.h"
#include "game/ui/ui_gap_progress.h"
#include "game/ui/ui_gap_progress_element.h"
#include "game/ui/ui_slider_clamp.h"
#include "ui_fixture.h"

using Engine::Image;
using Engine::SceneObject;

namespace {

class ProgressBarsTest : public GameUiTest::UiTest {
 protected:
  // An image drawn with a copy of the shared bar material, and the bar T on it.
  template <class T>
  std::shared_ptr<T> MakeBar() {
    auto object = SceneObject::Create("bar", canvas->GetTransform());
    object->AddComponent<Image>()->SetMaterial(shared);
    return object->AddComponent<T>();
  }

  template <class T>
  static float Alpha(const T& bar) {
    return bar.Material().Alpha();
  }

  std::shared_ptr<Engine::Material> shared = [] {
    auto material = std::make_shared<Engine::Material>();
    material->SetColor("_Color", {0.2f, 0.4f, 0.6f, 0.9f});
    return material;
  }();
};

TEST_F(ProgressBarsTest, ATimedBarStartsWithTheTimeGoneByFillsAndThenStops) {
  auto bar = MakeBar<Game::ProgressBar>();
  bar->StartCountDown(10000, 2500);
  EXPECT_FLOAT_EQ(Alpha(*bar), 0.25f);
  for (int frame = 0; frame < 75; ++frame) Frame(0.1);
  EXPECT_FLOAT_EQ(Alpha(*bar), 1.0f);
  EXPECT_EQ(bar->Duration, 10000);
  Frame(0.1);
  EXPECT_EQ(bar->Duration, 0);  // past its time: stopped, keeping its alpha
  EXPECT_FLOAT_EQ(Alpha(*bar), 1.0f);
  // The bar drives its own copy; the shared material and the colour channels stay.
  EXPECT_FLOAT_EQ(shared->GetColor("_Color").a, 0.9f);
  EXPECT_EQ(glm::vec3(bar->Material().Instance()->GetColor("_Color")), glm::vec3(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(bar->GetSceneObject()->GetComponent<Image>()->GetMaterial(), bar->Material().Instance());

  bar->StartCountDown(10000, 0);
  bar->SetEnabled(false);
  EXPECT_EQ(bar->Duration, 0);
  EXPECT_EQ(bar->NoUseDuration, 0);
}

TEST_F(ProgressBarsTest, ADrainingBarEmptiesFromItsStartValueAndStopsBelowZero) {
  auto bar = MakeBar<Game::ProgressBar1>();
  EXPECT_FLOAT_EQ(Alpha(*bar), 0);
  bar->StartCountDown(0.001f, 0.5f);
  EXPECT_FLOAT_EQ(Alpha(*bar), 0.5f);
  int frames = 0;
  while (bar->mReat >= 0 && frames < 100) {
    Frame(0.05);
    ++frames;
  }
  EXPECT_EQ(frames, 10);  // 50 ms a frame
  const float last = Alpha(*bar);
  EXPECT_LE(last, 0.0f);
  Frame(0.05);
  EXPECT_FLOAT_EQ(Alpha(*bar), last);

  bar->StartCountDown(0.001f, 1);
  Frame(0.05);
  EXPECT_EQ(bar->mReduce, 0);
  EXPECT_FLOAT_EQ(Alpha(*bar), 1);
  bar->ResetMaterial();
  EXPECT_FLOAT_EQ(Alpha(*bar), 0);
}

TEST_F(ProgressBarsTest, APercentBarStaysWithinItsRange) {
  auto bar = MakeBar<Game::StableProgressBar>();
  for (const auto& [percent, alpha] : {std::pair{150, 1.0f}, {-5, 0.0f}, {40, 0.4f}}) {
    bar->SetPercent(percent);
    EXPECT_FLOAT_EQ(Alpha(*bar), alpha) << percent;
  }
}

TEST_F(ProgressBarsTest, WithoutAMaterialABarDoesNothing) {
  auto object = SceneObject::Create("plain", canvas->GetTransform());
  object->AddComponent<Image>();
  auto bar = object->AddComponent<Game::StableProgressBar>();
  bar->SetPercent(50);
  EXPECT_FALSE(bar->Material().HasMaterial());
  EXPECT_EQ(object->GetComponent<Image>()->GetMaterial(), nullptr);
}

class GapProgressTest : public GameUiTest::UiTest {
 protected:
  void SetUp() override {
    auto object = SceneObject::Create("gaps", canvas->GetTransform());
    object->SetActive(false);
    for (int i = 0; i < 4; ++i) {
      auto child = SceneObject::Create("segment", object->GetTransform());
      auto image = child->AddComponent<Image>();
      image->SetImageType(Engine::ImageType::Filled);
      images.push_back(image);
      child->AddComponent<Game::UIGapProgressElement>();
    }
    gaps = object->AddComponent<Game::UIGapProgress>();
    object->SetActive(true);
  }

  std::vector<float> Fills() const {
    std::vector<float> fills;
    for (const auto& image : images) fills.push_back(image->GetFillAmount());
    return fills;
  }

  std::shared_ptr<Game::UIGapProgress> gaps;
  std::vector<std::shared_ptr<Image>> images;
};

TEST_F(GapProgressTest, SegmentsFillOneAfterAnother) {
  gaps->SetValue(0.6f, false);
  const std::vector<float> fills = Fills();
  EXPECT_FLOAT_EQ(fills[0], 1);
  EXPECT_FLOAT_EQ(fills[1], 1);
  EXPECT_NEAR(fills[2], 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(fills[3], 0);
}

TEST_F(GapProgressTest, ATweenEndsExactlyOnItsTargetWhateverTheFrameRate) {
  gaps->SetValue(0.2f, false);
  gaps->SetValue(0.8f);
  Frame(0.13);
  const float partway = Fills()[1];
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 1);
  for (const double step : {0.17, 0.05, 0.3}) Frame(step);
  const std::vector<float> fills = Fills();
  EXPECT_FLOAT_EQ(fills[2], 1);
  EXPECT_NEAR(fills[3], (0.8f - 0.75f) / 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(gaps->Value(), 0.8f);
}

TEST(GapProgressWithoutSegments, RefusesValuesWithAnError) {
  Engine::Runtime runtime(1);
  auto object = SceneObject::Create("empty");
  auto gaps = object->AddComponent<Game::UIGapProgress>();
  gaps->SetValue(0.5f);
  EXPECT_FLOAT_EQ(gaps->Value(), 0);
}

TEST_F(ProgressBarsTest, AColourSliderTakesTheColourOfTheFirstGapAtOrAboveItsValue) {
  auto object = SceneObject::Create("slider", canvas->GetTransform());
  auto target = object->AddComponent<Image>();
  auto slider = object->AddComponent<Engine::Slider>();
  slider->SetTargetGraphic(target);
  auto colors = object->AddComponent<Game::ColorSlider>();
  const glm::vec4 red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
  colors->Colors = {{0.3f, red}, {0.7f, yellow}, {1.0f, green}};
  for (const auto& [value, color] : {std::pair{0.2f, red}, {0.5f, yellow}, {0.9f, green}}) {
    slider->SetValue(value);
    EXPECT_EQ(target->GetColor(), color) << value;
  }
  colors->SetEnabled(false);
  slider->SetValue(0.1f);
  EXPECT_EQ(target->GetColor(), green);
}

TEST_F(ProgressBarsTest, ClampsKeepSlidersAndFillsWithinTheirLimits) {
  auto sliderObject = SceneObject::Create("slider", canvas->GetTransform());
  sliderObject->SetActive(false);
  auto slider = sliderObject->AddComponent<Engine::Slider>();
  slider->SetValue(0.05f);
  auto clamp = sliderObject->AddComponent<Game::UISliderClamp>();
  clamp->Min = 0.1f;
  clamp->Max = 0.9f;
  sliderObject->SetActive(true);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.1f);
  slider->SetValue(1);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.9f);

  auto imageObject = SceneObject::Create("fill", canvas->GetTransform());
  imageObject->AddComponent<Image>();
  auto fill = imageObject->AddComponent<Game::UIFillAmountClamp>();
  fill->Min = 0.2f;
  fill->Max = 0.6f;
  fill->SetFillMount(0.9f);
  EXPECT_FLOAT_EQ(fill->FillMount(), 0.6f);
  fill->SetFillMount(0);
  EXPECT_FLOAT_EQ(fill->FillMount(), 0.2f);
}

}  // namespace
