/*
 * Drives an EventSystem with raycasts and with touch and mouse input, and checks which objects are
 * hit, which handlers run and in what order. Handlers report in two ways: buttons raise a counter
 * local to the test, while TapLog and DragLog write to a journal shared between tests. Taking the
 * journal also empties it, so a comparison sees what happened since the previous take. Input
 * queued on the runtime takes effect when a frame runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/console.h"
#include "engine/testing/ui_fixture.h"
#include "pointer_log.h"

using Engine::Button;
using Engine::EventSystem;
using Engine::Image;
using Engine::RaycastResult;
using Engine::SceneObject;
using UiFixture::DragLog;
using UiFixture::TakePointerJournal;
using UiFixture::TapLog;
using Lines = std::vector<std::string>;

namespace {

class EventSystemTest : public UiFixture::UiTest {
 protected:
  // The journal outlives a single test, so entries left by an earlier one are dropped here;
  // otherwise they would head the first comparison.
  void SetUp() override { TakePointerJournal(); }

  // Keeps the order in which RaycastAll fills the list, topmost first, so comparisons check order
  // as well as membership.
  std::vector<std::string> NamesAt(glm::vec2 point) {
    std::vector<RaycastResult> hits;
    events->RaycastAll(point, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.graphic->GetSceneObject()->GetName());
    return names;
  }

  // The image gives the button an area to be hit. The listener holds `clicks` by reference, so the
  // counter must live as long as the button can be clicked.
  std::shared_ptr<Button> MakeButton(SceneObject& canvas, const std::string& name,
                                     Engine::Rect placement, int& clicks) {
    auto image = MakeElement(canvas, name, placement);
    auto button = image->GetSceneObject()->AddComponent<Button>();
    button->OnClick().Add([&clicks] { ++clicks; });
    return button;
  }

  std::shared_ptr<EventSystem> events = MakeEventSystem();
};

struct Hider {
  const char* name;
  std::function<void(Image& over, SceneObject& nested)> hide;
};

TEST_F(EventSystemTest, InactiveDisabledAndNonTargetGraphicsDoNotBlock) {
  const Hider hiders[] = {
      {"object inactive",
       [](Image& over, SceneObject&) { over.GetSceneObject()->SetActive(false); }},
      {"graphic disabled", [](Image& over, SceneObject&) { over.SetEnabled(false); }},
      {"not a raycast target", [](Image& over, SceneObject&) { over.SetRaycastTarget(false); }},
      {"parent inactive", [](Image&, SceneObject& nested) { nested.SetActive(false); }},
      {"nested canvas disabled",
       [](Image&, SceneObject& nested) {
         nested.GetComponent<Engine::Canvas>()->SetEnabled(false);
       }},
  };
  for (const Hider& hider : hiders) {
    // The canvas is rebuilt for each case and destroyed at the end: what a hider switches off is
    // not switched on again, and a leftover `under` would be hit in the next round.
    auto canvas = MakeCanvas("canvas");
    MakeElement(*canvas, "under", {100, 100, 200, 200});
    auto nested = SceneObject::Create("nested", canvas->GetTransform());
    nested->AddComponent<Engine::Canvas>();
    auto nestedRect = nested->GetComponent<Engine::RectTransform>();
    // Anchors at the parent's corners with no size delta make the nested canvas cover its parent,
    // so `over` is placed in the same coordinates as `under`.
    nestedRect->SetAnchorMin({0, 0});
    nestedRect->SetAnchorMax({1, 1});
    nestedRect->SetSizeDelta({0, 0});
    auto over = MakeElement(*nested, "over", {150, 150, 50, 50});
    // (160, 160) lies in both squares, 100..300 and 150..200. Seeing `over` hit first gives its
    // absence afterwards a meaning.
    ASSERT_EQ(NamesAt({160, 160}), (Lines{"over", "under"})) << hider.name;

    hider.hide(*over, *nested);
    EXPECT_EQ(NamesAt({160, 160}), (Lines{"under"})) << hider.name;
    EXPECT_TRUE(events->IsScreenPointOverGameObject({160, 160})) << hider.name;
    EXPECT_FALSE(events->IsScreenPointOverGameObject({50, 50})) << hider.name;
    canvas->DestroyImmediate();
  }
}

TEST_F(EventSystemTest, HitsAreOrderedBySortingOrderThenHierarchy) {
  // `front` is made first, so only its sorting order of 5 can put it on top. The other two tie at
  // 0, where the later canvas wins; within a canvas a child lies over its parent and a later
  // sibling over an earlier one.
  auto front = MakeCanvas("front", 5);
  auto back = MakeCanvas("back", 0);
  auto laterBack = MakeCanvas("laterBack", 0);
  MakeElement(*back, "back.first", {0, 0, 100, 100});
  auto parent = MakeElement(*back, "back.second", {0, 0, 100, 100});
  MakeElement(*parent->GetSceneObject(), "back.child", {0, 0, 100, 100});
  MakeElement(*laterBack, "laterBack.only", {0, 0, 100, 100});
  MakeElement(*front, "front.only", {0, 0, 100, 100});

  EXPECT_EQ(NamesAt({50, 50}),
            (Lines{"front.only", "laterBack.only", "back.child", "back.second", "back.first"}));

  front->GetComponent<Engine::Canvas>()->SetSortingOrder(-1);
  back->GetComponent<Engine::Canvas>()->SetSortingOrder(1);
  EXPECT_EQ(NamesAt({50, 50}),
            (Lines{"back.child", "back.second", "back.first", "laterBack.only", "front.only"}));
}

TEST_F(EventSystemTest, ATapClicksTheTopmostInteractableButtonOnly) {
  auto low = MakeCanvas("low", 0);
  auto high = MakeCanvas("high", 1);
  int lowClicks = 0;
  int highClicks = 0;
  // The buttons cover 100..300 and 150..350 on both axes, so (160, 160) is in both and (120, 120)
  // in the lower one alone.
  MakeButton(*low, "low", {100, 100, 200, 200}, lowClicks);
  auto top = MakeButton(*high, "high", {150, 150, 200, 200}, highClicks);

  Tap({160, 160});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);

  Tap({120, 120});  // only the low button is there
  EXPECT_EQ(lowClicks, 1);

  top->SetInteractable(false);  // still on top: it takes the tap and does nothing
  Tap({160, 160});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 1);

  // An inactive object takes no hits, unlike a non-interactable button, so the tap reaches the low
  // button for its second click.
  top->GetSceneObject()->SetActive(false);
  Tap({160, 160});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 2);

  // Both earlier switches are undone so that the disabled component is the sole reason for the
  // missing click.
  top->GetSceneObject()->SetActive(true);
  top->SetInteractable(true);
  top->SetEnabled(false);  // the image still blocks, the button does not react
  Tap({160, 160});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 2);
}

TEST_F(EventSystemTest, APressThatMovesTheDragThresholdOrEndsElsewhereIsNoClick) {
  auto canvas = MakeCanvas("canvas");
  int clicks = 0;
  MakeButton(*canvas, "button", {100, 100, 200, 200}, clicks);
  struct Case {
    glm::vec2 from, to;
    int clicks;
  };
  const Case cases[] = {
      {{150, 150}, {159, 150}, 1},  // 9 pixels: still a tap
      {{150, 150}, {160, 150}, 0},  // 10 pixels: a drag
      {{150, 150}, {150, 150}, 1},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Drag(c.from, c.to);
    EXPECT_EQ(clicks, c.clicks) << c.to.x;
  }

  clicks = 0;
  // With a threshold of 100 the 20 pixel move is no drag, so only the release at x = 310, past the
  // button's edge at 300, can prevent the click.
  events->SetPixelDragThreshold(100);
  Drag({290, 150}, {310, 150});  // released beside the button
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events->SetPixelDragThreshold(-1));
  EXPECT_EQ(events->GetPixelDragThreshold(), 100);
}

// The pressed item has no drag handler, so the drag goes to its parent `list`; starting it sends
// the item its Up early and drops the Click.
TEST_F(EventSystemTest, ADragOverAControlGoesToTheDragHandlerAboveItAndCancelsTheClick) {
  auto canvas = MakeCanvas("canvas");
  auto list = MakeElement(*canvas, "list", {0, 0, 400, 400});
  auto drag = list->GetSceneObject()->AddComponent<DragLog>();
  drag->label = "list";
  auto item = MakeElement(*list->GetSceneObject(), "item", {100, 100, 100, 100});
  item->GetSceneObject()->AddComponent<TapLog>()->label = "item";

  Tap({150, 150});
  EXPECT_EQ(TakePointerJournal(), (Lines{"item.Down", "item.Up", "item.Click"}));

  Press({150, 150});
  MoveTo({165, 150});
  MoveTo({165, 150});  // resting: no drag event
  MoveTo({180, 150});
  Release({180, 150});
  EXPECT_EQ(TakePointerJournal(), (Lines{"item.Down", "list.BeginDrag", "item.Up", "list.Drag",
                                         "list.Drag", "list.EndDrag"}));
  ASSERT_EQ(drag->drags.size(), 2u);
  // delta counts from the previous position, 180 - 165 = 15, while pressPosition stays where the
  // finger went down.
  EXPECT_EQ(drag->drags[1].delta, glm::vec2(15, 0));
  EXPECT_EQ(drag->drags[1].pressPosition, glm::vec2(150, 150));
  EXPECT_TRUE(drag->drags[1].dragging);

  // A pointer that disappears without being released is canceled: up, no click.
  Press({150, 150});
  runtime.GetInput().QueueTouchCancel(0);
  Frame();
  EXPECT_EQ(TakePointerJournal(), (Lines{"item.Down", "item.Up"}));
}

TEST_F(EventSystemTest, TheMouseDrivesThePointerWhenNoFingerIsDown) {
  auto canvas = MakeCanvas("canvas");
  MakeElement(*canvas, "item", {100, 100, 100, 100})->GetSceneObject()->AddComponent<TapLog>();
  Engine::Input& input = runtime.GetInput();
  input.QueueMouseMove({150, 150});
  input.QueueMouseDown(0);
  Frame();
  Frame();  // held
  input.QueueMouseUp(0);
  Frame();
  EXPECT_EQ(TakePointerJournal(), (Lines{"tap.Down", "tap.Up", "tap.Click"}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_TRUE(events->IsPointerOverGameObject(EventSystem::kMousePointerId));
}

TEST_F(EventSystemTest, PointerQueriesFollowTheFirstTouchOrTheNamedFinger) {
  auto canvas = MakeCanvas("canvas");
  MakeElement(*canvas, "panel", {0, 0, 100, 100});
  // Finger 3 goes down first and on the panel, finger 4 beside it. The query without an argument
  // answers for finger 3; finger 9 was never pressed and gives false.
  Press({50, 50}, 3);
  Press({500, 500}, 4);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_TRUE(events->IsPointerOverGameObject(3));
  EXPECT_FALSE(events->IsPointerOverGameObject(4));
  EXPECT_FALSE(events->IsPointerOverGameObject(9));

  Release({50, 50}, 3);
  Frame();
  EXPECT_FALSE(events->IsPointerOverGameObject());  // finger 4 is first now
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  class Thrower : public Engine::ComponentOf<Thrower>, public Engine::IPointerClickHandler {
   public:
    void OnPointerClick(const Engine::PointerEventData&) override {
      throw std::runtime_error("broken handler");
    }
  };
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  auto canvas = MakeCanvas("canvas");
  int clicks = 0;
  // The button, Thrower and TapLog sit on one object in that order, so the counter and the journal
  // cover handlers added before and after the one that throws.
  auto button = MakeButton(*canvas, "button", {0, 0, 100, 100}, clicks);
  button->GetSceneObject()->AddComponent<Thrower>();
  button->GetSceneObject()->AddComponent<TapLog>();

  Tap({50, 50});
  Engine::Console::RemoveSink(capture);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(TakePointerJournal(), (Lines{"tap.Down", "tap.Up", "tap.Click"}));
  bool logged = false;
  for (const auto& line : capture->Lines()) {
    logged |= line.text.find("OnPointerClick") != std::string::npos &&
              line.text.find("broken handler") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// Disabling the current system hands the role back to the one enabled before it; with `second`
// still disabled, destroying `events` leaves none and Current() gives null.
TEST_F(EventSystemTest, TheEventSystemEnabledLastIsCurrent) {
  EXPECT_EQ(EventSystem::Current(), events.get());
  auto second = MakeEventSystem();
  EXPECT_EQ(EventSystem::Current(), second.get());
  second->SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), events.get());
  events->GetSceneObject()->DestroyImmediate();
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

}  // namespace
