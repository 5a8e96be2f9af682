#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ui_fixture.h"

using Engine::Image;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::ScrollMovementType;
using Engine::ScrollRect;

namespace {

// A 200 x 200 viewport at (100, 100) on the screen over a 200 x 1000 content whose top edge
// meets the viewport's: the view shows the top fifth and can scroll down by 800.
class ScrollRectTest : public UiFixture::UiTest {
 protected:
  void SetUp() override {
    MakeEventSystem();
    auto viewportImage = MakeElement<Image>(*canvas, "viewport", {100, 100, 200, 200});
    viewport = viewportImage->GetRectTransform();
    scroll = viewport->GetSceneObject()->AddComponent<ScrollRect>();
    auto contentObject = SceneObject::Create("content", viewport->GetSceneObject()->GetTransform());
    content = contentObject->AddComponent<RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({200, 1000});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->OnValueChanged().Add([this](glm::vec2 position) { changes.push_back(position); });
    Frame();
    changes.clear();
  }

  float ContentY() const { return content->AnchoredPosition().y; }

  std::shared_ptr<SceneObject> canvas = MakeCanvas("canvas");
  std::shared_ptr<RectTransform> viewport;
  std::shared_ptr<RectTransform> content;
  std::shared_ptr<ScrollRect> scroll;
  std::vector<glm::vec2> changes;
};

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAlongItsAxisOnly) {
  scroll->SetInertia(false);
  // 100 up and 60 sideways in four steps; the drag starts with the first step, past the
  // threshold, and follows the pointer from there.
  Drag({200, 150}, {260, 250}, 4);
  EXPECT_FLOAT_EQ(ContentY(), 75);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 75.0f / 800.0f, 1e-5f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, scroll->GetVerticalNormalizedPosition(), 1e-6f);
  Frame();
  EXPECT_FLOAT_EQ(ContentY(), 75);  // no inertia: it stays
}

TEST_F(ScrollRectTest, AFlickKeepsGoingAndSlowsDownUntilItStops) {
  Press({200, 110});
  for (int step = 1; step <= 6; ++step) MoveTo({200, 110 + 20.0f * step});
  Release({200, 230});
  const float released = ContentY();
  const float speed = scroll->GetVelocity().y;
  EXPECT_GT(speed, 600);  // 20 pixels a frame at 60 frames a second
  float previous = released;
  float previousStep = 1e9f;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    const float step = ContentY() - previous;
    EXPECT_GE(step, 0);
    EXPECT_LE(step, previousStep + 1e-3f);
    previousStep = step;
    previous = ContentY();
  }
  EXPECT_GT(ContentY(), released + 100);
  for (int frame = 0; frame < 600 && scroll->GetVelocity().y != 0; ++frame) Frame();
  EXPECT_EQ(scroll->GetVelocity().y, 0);
  EXPECT_LE(ContentY(), 800);
}

TEST_F(ScrollRectTest, PulledPastTheEdgeElasticContentStretchesLessAndSpringsBack) {
  Press({200, 250});
  MoveTo({200, 240});  // the drag begins
  MoveTo({200, 160});  // 80 down: past the top edge
  const float pulled = ContentY();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -80);  // the rubber gives less than the pointer moved
  Release({200, 160});
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_EQ(scroll->GetVelocity().y, 0);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdge) {
  scroll->SetMovementType(ScrollMovementType::Clamped);
  Drag({200, 250}, {200, 100}, 3);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  scroll->SetVerticalNormalizedPosition(0);  // the bottom
  EXPECT_FLOAT_EQ(ContentY(), 800);
  scroll->SetVelocity({0, 5000});
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_FLOAT_EQ(ContentY(), 800);
}

TEST_F(ScrollRectTest, NormalisedPositionsMapTheHiddenLengthAndAreReportedOncePerChange) {
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentY(), 600);
  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.25f);
  Frame();
  Frame();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].y, 0.25f);
  content->SetSizeDelta({200, 100});  // shorter than the view: rests at its pivot, the top
  EXPECT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ADisabledScrollViewIgnoresTheDrag) {
  scroll->SetEnabled(false);
  Drag({200, 150}, {200, 250}, 3);
  EXPECT_FLOAT_EQ(ContentY(), 0);
}

}  // namespace
