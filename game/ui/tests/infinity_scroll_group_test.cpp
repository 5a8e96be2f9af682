/*
 * Tests a grid that shows a long list through a fixed set of recycled views. The fixture builds
 * viewport, content and a sleeping grid; a test adjusts the settings and then calls Start, which
 * wakes the grid, fills it and empties the record, so `fills` holds just what later actions cause.
 * Scrolling comes from pointer drags or ScrollToItem. The tests then compare which indexes were
 * filled and in what order, along with view names and positions.
 */
#include "game/ui/infinity_scroll_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/infinity_scroll_content.h"
#include "game/ui/rankings_game_infinity.h"
#include "game/ui/rankings_game_one.h"
#include "ui_fixture.h"

using Engine::RectTransform;
using Engine::SceneObject;
using Game::Axis;
using Game::InfinityScrollGroup;

namespace {

// A component on each view that counts the fills it receives.
class FillProbe : public Engine::ComponentOf<FillProbe> {
  ENGINE_OBJECT(FillProbe)

 public:
  std::vector<int> fills;
};

struct Fill {
  int index;
  std::string view;
  friend bool operator==(const Fill&, const Fill&) = default;
};

// A 400 x 1000 viewport at the screen's left with its top at y 1500; content and grid anchored at
// its top-left corner. Cells are 100 x 100 with 2 per line unless a test says otherwise.
class InfinityScrollGroupTest : public GameUiTest::UiTest {
 protected:
  void SetUp() override {
    auto viewportImage = MakeRect(*canvas, "viewport", {0, 500, 400, 1000});
    viewportImage->GetSceneObject()->AddComponent<Engine::Image>();
    scroll = viewportImage->GetSceneObject()->AddComponent<Engine::ScrollRect>();
    // Without inertia or limits the content moves exactly as far as the pointer, so a drag of 100
    // pixels is one line and nothing drifts on or springs back afterwards.
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    scroll->SetMovementType(Engine::ScrollMovementType::Unrestricted);
    content = TopLeft(*viewportImage->GetSceneObject(), "content");
    scroll->SetContent(content);
    gridObject = Engine::SceneObject::Create("grid", content->GetSceneObject()->GetTransform());
    gridObject->SetActive(false);  // configured before it wakes, as a scene would
    TopLeftRect(*gridObject);
    group = gridObject->AddComponent<InfinityScrollGroup>();
    group->scrollRect = scroll;
    group->constraintCount = 2;
    templateRow = Engine::SceneObject::Create("row");
    templateRow->AddComponent<RectTransform>();
    templateRow->AddComponent<FillProbe>();
  }

  // Settings have to be in place before this call, because it wakes the grid. The callback is
  // registered ahead of Init so that it is there for the first fills, which are then cleared away.
  void Start(int displayCount, int itemCount) {
    gridObject->SetActive(true);
    group->RegUpdateCallback([this](int index, std::shared_ptr<SceneObject> view) {
      // Stores the name the view has during the call. The group renames a view after filling it,
      // so a recycled view still carries its old index here, as in {40, "Item_(0)"}.
      fills.push_back({index, view->GetName()});
    });
    group->Init(displayCount, itemCount, templateRow);
    Frame();
    fills.clear();
  }

  std::shared_ptr<RectTransform> TopLeft(SceneObject& parent, const std::string& name) {
    auto object = Engine::SceneObject::Create(name, parent.GetTransform());
    return TopLeftRect(*object);
  }
  // With anchors and pivot at the parent's top-left corner, anchored positions read simply: x
  // grows to the right and y goes negative downwards.
  static std::shared_ptr<RectTransform> TopLeftRect(SceneObject& object) {
    auto rect = object.AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({400, 100});
    return rect;
  }

  // Reads the indexes back from the names of the active views, in the group's order. "Item_(12)"
  // has 9 characters; skipping 6 and taking 9 - 7 = 2 leaves "12".
  std::vector<int> ShownIndexes() const {
    std::vector<int> shown;
    for (const auto& view : group->RectChildren()) {
      if (!view->IsActiveSelf()) continue;
      const std::string& name = view->GetName();
      shown.push_back(std::stoi(name.substr(6, name.size() - 7)));
    }
    return shown;
  }

  // Drags the content up by `pixels` (the list scrolls down) in `steps` moves after the
  // threshold is passed.
  void DragUp(float pixels, int steps = 2) {
    const glm::vec2 from{200, 900};
    Press(from);
    // These 20 pixels only get the drag going; the content's travel counts from here. For 100
    // pixels in two steps the pointer's y goes 900, 920, 970, 1020. Negative `pixels` drag the
    // content down.
    MoveTo(from + glm::vec2(0, 20));
    for (int step = 1; step <= steps; ++step) {
      MoveTo(from + glm::vec2(0, 20 + pixels * static_cast<float>(step) / static_cast<float>(steps)));
    }
    Release(from + glm::vec2(0, 20 + pixels));
  }

  std::shared_ptr<Engine::ScrollRect> scroll;
  std::shared_ptr<RectTransform> content;
  std::shared_ptr<SceneObject> gridObject;
  std::shared_ptr<InfinityScrollGroup> group;
  std::shared_ptr<SceneObject> templateRow;
  std::vector<Fill> fills;
};

TEST_F(InfinityScrollGroupTest, ScrollingDownOneLineMovesTheFirstLineToTheEndAndFillsItsNewIndexes) {
  Start(40, 1000);
  // Held from before the scroll, to show that the same two objects return at the end of the list
  // and no new ones are made.
  const auto first = group->RectChildren()[0];
  const auto second = group->RectChildren()[1];
  DragUp(100);
  EXPECT_EQ(group->LastRowIndex(), 1);
  EXPECT_EQ(fills, (std::vector<Fill>{{40, "Item_(0)"}, {41, "Item_(1)"}}));
  EXPECT_EQ(group->RectChildren()[38], first);
  EXPECT_EQ(group->RectChildren()[39], second);
  EXPECT_EQ(first->GetName(), "Item_(40)");
  EXPECT_EQ(second->GetName(), "Item_(41)");
  EXPECT_EQ(first->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(0, -2000));
  EXPECT_EQ(second->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(100, -2000));
}

TEST_F(InfinityScrollGroupTest, AFastFlingOfFiveLinesFillsTenViewsOnceEachAndScrollingBackRefillsThem) {
  Start(40, 1000);
  // One single move crosses five lines, so the group has to catch up on all of them at once: 5
  // lines of 2 make the ten fills.
  DragUp(500, 1);
  ASSERT_EQ(fills.size(), 10u);
  std::vector<int> indexes;
  for (const Fill& fill : fills) indexes.push_back(fill.index);
  EXPECT_EQ(indexes, (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
  EXPECT_EQ(ShownIndexes().front(), 10);
  EXPECT_EQ(ShownIndexes().back(), 49);

  fills.clear();
  DragUp(-200, 1);  // two lines back up
  indexes.clear();
  for (const Fill& fill : fills) indexes.push_back(fill.index);
  // Going back, the line nearest the view is filled first and the indexes run downwards. The net
  // scroll is 500 - 200 = 300, three lines, so the first view shown is 3 * 2 = 6 and the last is 6
  // + 39 = 45.
  EXPECT_EQ(indexes, (std::vector<int>{9, 8, 7, 6}));
  EXPECT_EQ(ShownIndexes().front(), 6);
  EXPECT_EQ(ShownIndexes().back(), 45);
}

TEST_F(InfinityScrollGroupTest, AnEmptyListHidesEveryViewAndIsAsLongAsItsPaddingOrItsMinimum) {
  group->padding = {10, 10, 20, 30};
  group->spacing = {4, 6};
  Start(10, 0);
  EXPECT_TRUE(ShownIndexes().empty());
  // No lines add nothing, but one gap is still taken off: 20 + 30 - 6 = 44. Across, two cells of
  // 100 + 4 plus 10 on either side, less one gap, make 224.
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 20 + 30 - 6);
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 2 * 104 + 20 - 4);
  group->MinScrollLength = 300;
  group->SetItemCount(0);
  // The minimum wins because 300 is more than the 44 the padding gives.
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 300);
  EXPECT_FLOAT_EQ(group->FlexibleHeight(), -1);
}

TEST_F(InfinityScrollGroupTest, TheContentFollowsTheGridsLengthAlongTheScrollDirection) {
  auto fitter = content->GetSceneObject()->AddComponent<Game::InfinityScrollContent>();
  Start(40, 1000);
  EXPECT_EQ(fitter->Group(), group);
  // 1000 items at 2 per line make 500 lines of 100. The width keeps the 400 it was given in the
  // fixture, since it lies across the scroll direction.
  EXPECT_FLOAT_EQ(content->SizeDelta().y, 500 * 100);
  EXPECT_FLOAT_EQ(content->SizeDelta().x, 400);
}

TEST_F(InfinityScrollGroupTest, ShrinkingTheListHidesTheViewsPastItsEndWithoutRefillingTheOthers) {
  Start(10, 100);
  group->SetItemCount(7);
  // Items 0 to 6 keep their views and indexes, so no callback is due; the three views past the end
  // are just switched off.
  EXPECT_TRUE(fills.empty());
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(InfinityScrollGroupTest, JumpingToAnItemMovesItsLineToTheTopAndRefillsEveryViewAtTheEndOfTheFrame) {
  group->constraintCount = 3;
  group->spacing = {0, 10};
  group->padding.top = 5;
  Start(12, 100);
  group->ScrollToItem(5);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1 * 110 + 5);
  // The position changes at once, while the fills wait for the frame.
  EXPECT_TRUE(fills.empty());
  Frame();
  // The scroll view saw the move in LateUpdate: one line down, the first line refilled at the
  // end; then every view once more at the end of the frame.
  std::vector<int> indexes;
  for (const Fill& fill : fills) indexes.push_back(fill.index);
  std::vector<int> expected{12, 13, 14};
  for (int index = 3; index < 15; ++index) expected.push_back(index);
  EXPECT_EQ(indexes, expected);
  fills.clear();
  // The last item is 99, so 100 and -1 both fall outside the list and must cause neither a move
  // nor a refill.
  group->ScrollToItem(100);
  group->ScrollToItem(-1);
  Frame();
  EXPECT_TRUE(fills.empty());
}

TEST_F(InfinityScrollGroupTest, AJumpPastEveryViewFillsEachViewWithItsNewIndexOnce) {
  Start(40, 10000);
  // The jump crosses 2500 lines with 20 lines of views. Recycling line by line would give 5000
  // fills, so the 40 expected for the scroll show that the lines between are skipped.
  group->ScrollToItem(5000);
  Frame();
  // The scroll moves every view once, to its place in the new lines; the end of the frame
  // refills them all.
  std::vector<int> indexes;
  for (const Fill& fill : fills) indexes.push_back(fill.index);
  std::vector<int> expected;
  for (int round = 0; round < 2; ++round) {
    for (int index = 5000; index < 5040; ++index) expected.push_back(index);
  }
  EXPECT_EQ(indexes, expected);
  EXPECT_EQ(ShownIndexes().front(), 5000);
  EXPECT_EQ(group->LastRowIndex(), 2500);
}

TEST_F(InfinityScrollGroupTest, AViewWithTwoComponentsOfTheRegisteredTypeIsFilledOncePerComponent) {
  // The template already has one probe from SetUp. The second must be added before Init, which
  // makes the views from the template.
  templateRow->AddComponent<FillProbe>();
  std::vector<std::pair<int, std::shared_ptr<FillProbe>>> typed;
  group->RegUpdateCallback<FillProbe>(
      [&typed](int index, std::shared_ptr<FillProbe> probe) { typed.emplace_back(index, probe); });
  Start(4, 4);
  // Start empties `fills` but not `typed`, so the first fills count here: 4 views with 2 probes
  // each.
  ASSERT_EQ(typed.size(), 8u);
  EXPECT_EQ(typed[0].first, 0);
  EXPECT_EQ(typed[1].first, 0);
  EXPECT_NE(typed[0].second, typed[1].second);
}

TEST_F(InfinityScrollGroupTest, AVerticalGridLaysItsLinesAsColumns) {
  group->sortAxis = Axis::Vertical;
  group->constraintCount = 3;
  group->padding = {7, 0, 9, 0};
  Start(6, 100);
  const auto& views = group->RectChildren();
  // View 1 lies below view 0 in the first column: 7 from the left, 9 + 100 down. View 4 is the
  // second cell of the next column, hence x 107.
  EXPECT_EQ(views[1]->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(7, -109));
  EXPECT_EQ(views[4]->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(107, -109));
  // Reverses the layout: the position of view 4, checked just above, has to lead back to index 4.
  EXPECT_EQ(group->PositionToRealIndex({107, -109}), 4);
  // 100 items at 3 per column need 34 columns, the last holding a single item; the left padding
  // adds 7.
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 34 * 100 + 7);
}

TEST_F(InfinityScrollGroupTest, ATemplateThatIsNotAUiRectangleIsRefusedByName) {
  auto plain = Engine::SceneObject::Create("plainRow");
  gridObject->SetActive(true);
  try {
    group->Init(3, 10, plain);
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "copyItem(plainRow) is not a RectTransform type");
  }
  // The refusal has to come before any view is made, so a failed Init leaves the group empty.
  EXPECT_TRUE(group->RectChildren().empty());
}

TEST_F(InfinityScrollGroupTest, RankingRowsShowMedalsForTheFirstThreeAndTheRankTextOtherwise) {
  auto row = templateRow;
  // The template is wired up before the list makes its rows. The checks below find the first medal
  // on in row 0 and off in row 3, so each copy must refer to its own children and not to the
  // template's.
  auto one = row->AddComponent<Game::RankingsGameOne>();
  for (auto* medal : {&one->RankFirst, &one->RankSecond, &one->RankThird}) {
    *medal = Engine::SceneObject::Create("medal", row->GetTransform());
  }
  one->_mRank = Engine::SceneObject::Create("rank", row->GetTransform())->AddComponent<Engine::Text>();
  one->_mTxtName = Engine::SceneObject::Create("name", row->GetTransform())->AddComponent<Engine::Text>();
  one->Self_Bg = row->AddComponent<Engine::Image>();
  one->_mButton = row->AddComponent<Engine::Button>();

  auto list = gridObject->AddComponent<Game::RankingsGameInfinity>();
  list->infinity = group;
  list->copyItem = row;
  list->initDisplayCount = 6;
  list->updatecallback = [](int index, std::shared_ptr<Game::RankingsGameOne> item) {
    // The rank is the index plus 1. The fifth argument is false for row 4 alone, which gets the
    // tinted background; the last is true for rows 0 and 1, whose buttons can be pressed.
    item->Refresh("player " + std::to_string(index), index + 1, "1k", "2", index != 4, index < 2);
  };
  gridObject->SetActive(true);
  list->Init(50);
  Frame();
  const auto views = group->RectChildren();
  auto rowAt = [&views](int i) { return views[static_cast<std::size_t>(i)]->GetComponent<Game::RankingsGameOne>(); };
  EXPECT_TRUE(rowAt(0)->RankFirst->IsActiveSelf());
  EXPECT_FALSE(rowAt(0)->RankSecond->IsActiveSelf());
  // Where a medal stands for the rank, the text component is disabled while its object stays as it
  // is.
  EXPECT_FALSE(rowAt(0)->_mRank->IsEnabled());
  EXPECT_TRUE(rowAt(2)->RankThird->IsActiveSelf());
  EXPECT_TRUE(rowAt(3)->_mRank->IsEnabled());
  EXPECT_EQ(rowAt(3)->_mRank->GetText(), "4");
  EXPECT_FALSE(rowAt(3)->RankFirst->IsActiveSelf() || rowAt(3)->RankSecond->IsActiveSelf() ||
               rowAt(3)->RankThird->IsActiveSelf());
  EXPECT_EQ(rowAt(3)->_mTxtName->GetText(), "player 3");
  EXPECT_EQ(rowAt(4)->Self_Bg->GetColor(), glm::vec4(0.96f, 0.92f, 0.71f, 1.0f));
  EXPECT_EQ(rowAt(3)->Self_Bg->GetColor(), glm::vec4(1.0f));
  EXPECT_TRUE(rowAt(1)->_mButton->IsInteractable());
  EXPECT_FALSE(rowAt(2)->_mButton->IsInteractable());

  int clicks = 0;
  // The 100 marks this listener: RigsterBtn has to replace it, since merely adding the second one
  // would bring the total to 101.
  rowAt(1)->_mButton->OnClick().Add([&clicks] { clicks += 100; });
  rowAt(1)->RigsterBtn([&clicks] { ++clicks; });
  rowAt(1)->_mButton->OnClick().Invoke();
  EXPECT_EQ(clicks, 1);
}

}  // namespace

ENGINE_REGISTER(FillProbe, "Test.FillProbe", Game, .Base<Engine::Component>())
