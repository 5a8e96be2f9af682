#include "game/ui/scroll_rect_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

using Engine::RectTransform;
using Game::ScrollRectBase;

namespace {

// Five pages of 200 pixels: a 200 x 300 viewport at (100, 500) over a content stretched across
// it and 800 wider, so that each page's offset is 200 pixels.
class ScrollRectBaseTest : public GameUiTest::UiTest {
 protected:
  void SetUp() override {
    auto viewport = MakeRect(*canvas, "pager", {100, 500, 200, 300});
    viewport->GetSceneObject()->AddComponent<Engine::Image>();
    pager = viewport->GetSceneObject()->AddComponent<ScrollRectBase>();
    pager->SetVertical(false);
    auto contentObject =
        Engine::SceneObject::Create("content", viewport->GetSceneObject()->GetTransform());
    content = contentObject->AddComponent<RectTransform>();
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0, 0.5f});
    pager->SetContent(content);
    pager->SetWhole({200, 100}, 5);
    pager->EndDragItem = [this](int page) { chosen.push_back(page); };
    Frame();
  }

  float ContentX() const { return content->AnchoredPosition().x; }

  void GoToPosition(float normalized) {
    pager->SetHorizontalNormalizedPosition(normalized);
    Frame();
  }

  // Moves under the flick speed, back and forth from where the drag began, so the release is
  // slow and the content where it started.
  void SlowDrag() {
    Press({200, 650});
    MoveTo({211, 650});
    MoveTo({200, 650});
    MoveTo({211, 650});
    Release({211, 650});
  }

  void Flick(float dx) {
    Press({200, 650});
    MoveTo({200 + dx, 650});
    MoveTo({200 + 2 * dx, 650});
    Release({200 + 2 * dx, 650});
  }

  int FramesUntilSettled(int limit = 240) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame();
      if (pager->bSendFinish()) return frame;
    }
    return -1;
  }

  std::shared_ptr<ScrollRectBase> pager;
  std::shared_ptr<RectTransform> content;
  std::vector<int> chosen;
};

TEST_F(ScrollRectBaseTest, PagesSpanTheScrollableLength) {
  EXPECT_FLOAT_EQ(pager->AllWidth, 800);
  EXPECT_FLOAT_EQ(pager->PagePosition(3), 0.75f);
  pager->SetPage(3, false);
  EXPECT_FLOAT_EQ(ContentX(), -600);
  EXPECT_FLOAT_EQ(pager->GetHorizontalNormalizedPosition(), 0.75f);
}

TEST_F(ScrollRectBaseTest, ASlowReleaseSettlesOnThePageUnderTheView) {
  struct Case {
    float position;
    int page;
  };
  for (const Case c : {Case{0.19f, 0}, Case{0.21f, 1}, Case{0.99f, 4}}) {
    GoToPosition(c.position);
    chosen.clear();
    SlowDrag();
    EXPECT_EQ(chosen, std::vector<int>{c.page}) << c.position;
    EXPECT_GT(FramesUntilSettled(), 0);
    EXPECT_NEAR(ContentX(), -200.0f * static_cast<float>(c.page), 1e-3f) << c.position;
  }
}

TEST_F(ScrollRectBaseTest, AFlickMovesOnePageSkippingLockedOnesOrStays) {
  struct Case {
    std::vector<bool> locks;
    float dx;
    int page;
  };
  const Case cases[] = {
      {{false, false, true, false, false}, -30, 3},  // to the left: higher pages
      {{false, false, true, true, true}, -30, 1},
      {{false, false, false, false, false}, 30, 0},  // to the right: lower pages
      {{true, false, false, false, false}, 30, 1},
  };
  for (const Case& c : cases) {
    pager->SetLocks(c.locks);
    pager->SetPage(1, false);
    Frame();
    chosen.clear();
    Flick(c.dx);
    EXPECT_EQ(chosen, std::vector<int>{c.page}) << c.dx;
    FramesUntilSettled();
    EXPECT_NEAR(ContentX(), -200.0f * static_cast<float>(c.page), 1e-3f);
  }
}

TEST_F(ScrollRectBaseTest, ASlowReleaseOverALockedPageKeepsTheCurrentPage) {
  pager->SetLocks({false, true, false, false, false});
  GoToPosition(0.3f);  // over page 1
  SlowDrag();
  EXPECT_EQ(chosen, std::vector<int>{0});
}

TEST_F(ScrollRectBaseTest, WithDraggingForcedOffTheContentDoesNotMoveAtAll) {
  pager->DragDisableForce = true;
  int drags = 0;
  pager->Drag = [&drags](const Engine::PointerEventData&) { ++drags; };
  Flick(-60);
  Frames(10);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_EQ(drags, 0);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(ScrollRectBaseTest, AnAnimatedSetPageEasesThereAndReportsOnceWithinTwoPixels) {
  int reached = 0;
  float distanceWhenReached = -1;
  pager->SetPage(2, true, [&] {
    ++reached;
    distanceWhenReached = ContentX() + 400;
  });
  const int frames = FramesUntilSettled();
  EXPECT_GT(frames, 5);
  EXPECT_EQ(reached, 1);
  EXPECT_FLOAT_EQ(distanceWhenReached, 0);
  Frames(30);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(pager->CurrentPage(), 2);
}

TEST_F(ScrollRectBaseTest, ClicksAndValueChangesAreForwardedAndGotoGlides) {
  int clicks = 0;
  std::vector<float> values;
  pager->OnClick = [&clicks] { ++clicks; };
  pager->ValueChanged = [&values](glm::vec2 position) { values.push_back(position.x); };
  Tap({200, 650});
  EXPECT_EQ(clicks, 1);
  pager->Goto(-300, true);
  Frame();
  EXPECT_NEAR(ContentX(), -60, 1e-3f);
  Frames(40);
  EXPECT_NEAR(ContentX(), -300, 3);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), ContentX() / -800.0f, 1e-4f);
  pager->Goto(-100, false);
  EXPECT_FLOAT_EQ(ContentX(), -100);
}

}  // namespace
