/*
 * Checks how anchors, pivot, size delta, position and scale turn into rectangles on an 800 x 600
 * screen whose y axis points up. ScreenRect is in pixels, after the canvas scale and the scales of
 * the parents; LocalRect is in the rectangle's own units, measured from its pivot. Tests that set
 * only some fields rely on the defaults: centred anchors and pivot and no offset. Changes to a
 * parent show in the children's next ScreenRect, with no frame run by the test in between.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/ui_fixture.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::SceneObject;

namespace {

class RectTransformTest : public UiFixture::UiTest {
 protected:
  std::shared_ptr<RectTransform> AddRect(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.GetTransform())->AddComponent<RectTransform>();
  }
};

struct Placement {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expected;
};

// Size is the anchor span times the parent's size plus sizeDelta; the pivot then sits at its share
// of the anchor span, moved by anchoredPosition. For "stretched and shifted" the span is x
// 200..600 and y 0..600, so the size is 400 x 500 and the lower-left pivot lands on (200 + 20, 0 +
// 30).
TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangleOnTheCanvas) {
  const Placement cases[] = {
      {"defaults",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 100},
       {0, 0},
       {350, 250, 100, 100}},
      {"lower left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20}, {10, 20, 30, 40}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {740, 540, 50, 50}},
      {"top left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, {5, 545, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -20},
       {0, 0},
       {10, 10, 780, 580}},
      {"stretched across, bottom pivot",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0},
       {0, 40},
       {0, -300},
       {0, 0, 800, 40}},
      {"stretched and shifted",
       {0.25f, 0},
       {0.75f, 1},
       {0, 0},
       {0, -100},
       {20, 30},
       {220, 30, 400, 500}},
  };
  auto canvas = MakeCanvas("canvas");
  for (const Placement& c : cases) {
    auto rect = AddRect(*canvas, c.name);
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rect->ScreenRect(), c.expected) << c.name;
  }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsRectangleAndScale) {
  auto canvas = MakeCanvas("canvas");
  auto panel = AddRect(*canvas, "panel");
  panel->SetSizeDelta({200, 100});  // centred: 300, 250 .. 500, 350
  auto side = AddRect(*panel->GetSceneObject(), "side");
  side->SetAnchorMin({0.5f, 0});
  side->SetAnchorMax({1, 1});
  side->SetPivot({0, 0});
  side->SetSizeDelta({-10, 0});
  auto dot = AddRect(*side->GetSceneObject(), "dot");
  dot->SetSizeDelta({20, 20});

  // Side spans the panel's right half, 400..500, less 10. Dot is centred on it: 400 + 45 - 10 =
  // 435 and 250 + 50 - 10 = 290.
  EXPECT_EQ(side->ScreenRect(), (Rect{400, 250, 90, 100}));
  EXPECT_EQ(side->LocalRect(), (Rect{0, 0, 90, 100}));
  EXPECT_EQ(dot->ScreenRect(), (Rect{435, 290, 20, 20}));

  // Scale applies about the pivot and carries down to the children.
  panel->GetTransform()->SetLocalScale({2, 2, 1});
  EXPECT_EQ(panel->ScreenRect(), (Rect{200, 200, 400, 200}));
  EXPECT_EQ(side->ScreenRect(), (Rect{400, 200, 180, 200}));
  EXPECT_EQ(dot->ScreenRect(), (Rect{470, 280, 40, 40}));

  // The panel stretching with a resized parent moves its children along.
  panel->GetTransform()->SetLocalScale({1, 1, 1});
  panel->SetAnchorMin({0, 0});
  panel->SetAnchorMax({1, 1});
  panel->SetSizeDelta({0, 0});
  // The panel is now 800 x 600, so side runs from 400 to 800 less 10.
  EXPECT_EQ(side->ScreenRect(), (Rect{400, 0, 390, 600}));
}

TEST_F(RectTransformTest, AnObjectWithoutARectangleIsTransparentToItsChildren) {
  auto canvas = MakeCanvas("canvas");
  auto group = SceneObject::Create("group", canvas->GetTransform());
  auto corner = AddRect(*group, "corner");
  corner->SetAnchorMin({1, 0});
  corner->SetAnchorMax({1, 0});
  corner->SetPivot({1, 0});
  corner->SetSizeDelta({10, 10});
  // The group has no rectangle, so the anchors refer to the canvas: 800 - 10 = 790.
  EXPECT_EQ(corner->ScreenRect(), (Rect{790, 0, 10, 10}));
}

TEST_F(RectTransformTest, TheCanvasScaleFactorMapsCanvasUnitsToPixels) {
  auto canvas = MakeCanvas("canvas");
  auto& settings = *canvas->GetComponent<Engine::Canvas>();
  ASSERT_TRUE(settings.SetScaleFactor(2));
  auto corner = AddRect(*canvas, "corner");
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({50, 50});
  // 800 x 600 pixels at scale 2 are 400 x 300 units around a centred pivot; the corner's 50 units
  // become 100 pixels.
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->LocalRect(), (Rect{-200, -150, 400, 300}));
  EXPECT_EQ(corner->ScreenRect(), (Rect{700, 500, 100, 100}));

  EXPECT_FALSE(settings.SetScaleFactor(0));
  EXPECT_FALSE(settings.SetScaleFactor(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(settings.ScaleFactor(), 2);
}

TEST_F(RectTransformTest, ContainmentIncludesTheLowerEdgesAndExcludesTheUpperOnes) {
  const Rect rect{10, 20, 30, 40};
  EXPECT_TRUE(rect.Contains({10, 20}));
  EXPECT_TRUE(rect.Contains({39.9f, 59.9f}));
  EXPECT_FALSE(rect.Contains({40, 30}));
  EXPECT_FALSE(rect.Contains({20, 60}));
  EXPECT_FALSE(rect.Contains({9.9f, 30}));
  // An empty rectangle contains no point, not even its own corner.
  EXPECT_FALSE((Rect{10, 10, 0, 0}).Contains({10, 10}));
}

}  // namespace
