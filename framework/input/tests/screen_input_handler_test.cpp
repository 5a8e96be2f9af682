/*
 * Plays scripted finger or mouse input through a real frame loop and compares the events that come
 * out of the EventCenter, as text, with the expected lines. A hook steps the handler once per
 * frame and counts frames, so a line such as "3 Dragging ..." also pins down when an event fired.
 * Play turns a list of steps into one frame per step, the four subscribed callbacks write the
 * lines, and TakeEvents hands them over and empties the list. The handler's state and threshold
 * are static, so the fixture resets both when it ends.
 */
#include "framework/input/screen_input_handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/testing/ui_fixture.h"
#include "framework/input/drag_began.h"
#include "framework/input/drag_end.h"
#include "framework/input/dragging.h"
#include "framework/input/touch_began.h"
#include "framework/services/event_center.h"

using Framework::BaseEvent;
using Framework::ETouchState;
using Framework::EventCallback;
using Framework::EventCenter;
using Framework::ScreenInputHandler;
using DragBegan = ScreenInputHandler::Event::DragBegan;
using DragEnd = ScreenInputHandler::Event::DragEnd;
using Dragging = ScreenInputHandler::Event::Dragging;
using TouchBegan = ScreenInputHandler::Event::TouchBegan;
using Lines = std::vector<std::string>;

namespace {

// %g drops trailing zeros and rounds to six significant digits, so the float nearest 0.6 prints as
// 0.6 and the expected lines can use short numbers.
std::string Text(glm::vec2 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g,%g)", static_cast<double>(v.x), static_cast<double>(v.y));
  return text;
}

// One frame of input: what happens to finger 0 (or nothing), and whether the handler is stepped.
struct Step {
  // Still queues no input at all: a finger that is down rests where it is, and with no finger down
  // the frame is simply empty.
  enum Kind { Down, Move, Up, Cancel, Still } kind;
  glm::vec2 position{0.0f};
  // When false, the input still advances for that frame but the handler is not stepped, so it
  // misses whatever happened in it.
  bool seen = true;
};

// The handler stepped once per frame after input is read, as the application root does; every
// event it fires is recorded as "<frame> <event> <payload>".
class ScreenInputTest : public UiFixture::UiTest {
 protected:
  // Touch support is switched on so that GetTouch reads fingers instead of mouse buttons. The hook
  // raises the frame number before it steps the handler, so events of the first played frame carry
  // 1, and frames the handler misses are counted too.
  ScreenInputTest() {
    runtime.GetInput().SetTouchSupported(true);
    ScreenInputHandler::Init();
    runtime.AddHook(Engine::FramePhase::Update, "screen input", [this] {
      ++frame;
      if (stepHandler) ScreenInputHandler::Update();
    });
    EventCenter::Subscribe<TouchBegan>(onTouchBegan);
    EventCenter::Subscribe<DragBegan>(onDragBegan);
    EventCenter::Subscribe<Dragging>(onDragging);
    EventCenter::Subscribe<DragEnd>(onDragEnd);
  }

  // The callbacks are members that capture the fixture, so they must leave the EventCenter before
  // the members are destroyed. Destroy keeps the threshold, hence the explicit reset: without it a
  // later test would start with the value this one set.
  ~ScreenInputTest() override {
    EventCenter::Unsubscribe<TouchBegan>(onTouchBegan);
    EventCenter::Unsubscribe<DragBegan>(onDragBegan);
    EventCenter::Unsubscribe<Dragging>(onDragging);
    EventCenter::Unsubscribe<DragEnd>(onDragEnd);
    ScreenInputHandler::Destroy();
    ScreenInputHandler::SetDragThreshold(ScreenInputHandler::kDefaultDragThreshold);
  }

  void Play(const std::vector<Step>& steps) {
    Engine::Input& input = runtime.GetInput();
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::Down: input.QueueTouchDown(0, step.position); break;
        case Step::Move: input.QueueTouchMove(0, step.position); break;
        case Step::Up: input.QueueTouchUp(0, step.position); break;
        case Step::Cancel: input.QueueTouchCancel(0); break;
        case Step::Still: break;
      }
      // Set for this one frame only. It goes back to true afterwards so that frames run outside
      // Play step the handler as well.
      stepHandler = step.seen;
      Frame();
      stepHandler = true;
    }
  }

  Lines TakeEvents() { return std::move(events); }

  void Record(const std::string& line) { events.push_back(std::to_string(frame) + " " + line); }

  int frame = 0;
  bool stepHandler = true;
  Lines events;
  // Keeps the last event alive after its delivery, so a test can see what its getters return
  // later.
  std::shared_ptr<DragEnd> lastDragEnd;

  EventCallback onTouchBegan{[this](BaseEvent& e) {
    Record("TouchBegan " + Text(static_cast<TouchBegan&>(e).Position()));
  }};
  EventCallback onDragBegan{[this](BaseEvent& e) {
    const auto& drag = static_cast<DragBegan&>(e);
    Record("DragBegan " + Text(drag.Position()) + " dir " + Text(drag.Direction()));
  }};
  EventCallback onDragging{[this](BaseEvent& e) {
    const auto& drag = static_cast<Dragging&>(e);
    Record("Dragging " + Text(drag.Position()) + " delta " + Text(drag.Delta()) + " total " +
           Text(drag.TotalDela()));
  }};
  EventCallback onDragEnd{[this](BaseEvent& e) {
    // Shares ownership of the event being delivered instead of copying it; a plain reference would
    // be good only inside this call.
    lastDragEnd = std::static_pointer_cast<DragEnd>(e.shared_from_this());
    Record("DragEnd " + Text(lastDragEnd->Position()) + " from " +
           Text(lastDragEnd->StartPosition()));
  }};
};

TEST_F(ScreenInputTest, ADragBeginsPastTheThresholdAndReportsEachMoveUntilItLifts) {
  // The first move is (12,16), 20 pixels long, so it passes the threshold of 10 and gives the
  // direction (12/20, 16/20) = (0.6,0.8).
  Play({{Step::Down, {100, 100}},
        {Step::Move, {112, 116}},
        {Step::Move, {120, 116}},
        {Step::Move, {120, 100}},
        {Step::Up, {125, 100}}});
  // Totals count from where the drag began, not from the touch: (120,100) - (112,116) = (8,-16).
  // The frame that begins the drag sends no Dragging, and the lift's own move to (125,100) shows
  // up only as the end position.
  EXPECT_EQ(TakeEvents(), (Lines{"1 TouchBegan (100,100)", "2 DragBegan (112,116) dir (0.6,0.8)",
                                 "3 Dragging (120,116) delta (8,0) total (8,0)",
                                 "4 Dragging (120,100) delta (0,-16) total (8,-16)",
                                 "5 DragEnd (125,100) from (112,116)"}));
  EXPECT_EQ(ScreenInputHandler::TouchState(), ETouchState::None);
  // The start position is the handler's own, good only while the event is delivered.
  ASSERT_TRUE(lastDragEnd);
  // StartPosition asks the handler, which has been reset to zero by now, while Position is stored
  // in the event and keeps its value.
  EXPECT_EQ(lastDragEnd->StartPosition(), glm::vec2(0.0f));
  EXPECT_EQ(lastDragEnd->Position(), glm::vec2(125, 100));
}

TEST_F(ScreenInputTest, EachFrameTakesOneStepOfTheStateMachine) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Lines expected;
    // Cases that leave this out run with the default of 10 pixels.
    float threshold = ScreenInputHandler::kDefaultDragThreshold;
  };
  // Quiet frames use up numbers as well. With small moves, (100,106) is 6 pixels from the start
  // and fires nothing in frame 2, while (100,112) is 12 away and begins the drag in frame 3. A
  // finger that rests for a frame ends its touch, and later moves are ignored until a new Down.
  // With the missed release, the lift falls in frame 3, so the end comes in frame 4 at the last
  // position seen.
  const std::vector<Case> cases = {
      {"a touch that moves 9 pixels and lifts",
       {{Step::Down, {100, 100}}, {Step::Move, {109, 100}}, {Step::Up, {109, 100}}},
       {"1 TouchBegan (100,100)"}},
      {"a move of exactly the threshold drags",
       {{Step::Down, {100, 100}}, {Step::Move, {110, 100}}, {Step::Up, {110, 100}}},
       {"1 TouchBegan (100,100)", "2 DragBegan (110,100) dir (1,0)",
        "3 DragEnd (110,100) from (110,100)"}},
      {"small moves add up from where the touch began",
       {{Step::Down, {100, 100}},
        {Step::Move, {100, 106}},
        {Step::Move, {100, 112}},
        {Step::Up, {100, 112}}},
       {"1 TouchBegan (100,100)", "3 DragBegan (100,112) dir (0,1)",
        "4 DragEnd (100,112) from (100,112)"}},
      {"resting still before the drag silently ends the touch",
       {{Step::Down, {100, 100}},
        {Step::Still},
        {Step::Move, {130, 100}},
        {Step::Move, {160, 100}},
        {Step::Up, {160, 100}}},
       {"1 TouchBegan (100,100)"}},
      {"resting still during the drag ends it there; moving again starts nothing",
       {{Step::Down, {100, 100}},
        {Step::Move, {80, 100}},
        {Step::Move, {60, 100}},
        {Step::Still},
        {Step::Move, {40, 100}},
        {Step::Up, {40, 100}},
        {Step::Down, {300, 300}}},
       {"1 TouchBegan (100,100)", "2 DragBegan (80,100) dir (-1,0)",
        "3 Dragging (60,100) delta (-20,0) total (-20,0)", "4 DragEnd (60,100) from (80,100)",
        "7 TouchBegan (300,300)"}},
      {"a cancelled touch ends the drag where it was",
       {{Step::Down, {100, 100}}, {Step::Move, {100, 70}}, {Step::Cancel}},
       {"1 TouchBegan (100,100)", "2 DragBegan (100,70) dir (0,-1)",
        "3 DragEnd (100,70) from (100,70)"}},
      {"a drag whose release the handler missed ends where it was last seen",
       {{Step::Down, {100, 100}},
        {Step::Move, {100, 130}},
        {Step::Up, {100, 130}, false},
        {Step::Still}},
       {"1 TouchBegan (100,100)", "2 DragBegan (100,130) dir (0,1)",
        "4 DragEnd (100,130) from (100,130)"}},
      {"a larger threshold",
       {{Step::Down, {100, 100}},
        {Step::Move, {120, 100}},
        {Step::Move, {130, 100}},
        {Step::Up, {130, 100}}},
       {"1 TouchBegan (100,100)", "3 DragBegan (130,100) dir (1,0)",
        "4 DragEnd (130,100) from (130,100)"},
       30},
      {"a zero threshold drags on the first move",
       {{Step::Down, {100, 100}}, {Step::Move, {100, 100.5f}}, {Step::Up, {100, 100.5f}}},
       {"1 TouchBegan (100,100)", "2 DragBegan (100,100.5) dir (0,1)",
        "3 DragEnd (100,100.5) from (100,100.5)"},
       0},
  };
  for (const Case& test : cases) {
    // Set for each case because the threshold is static and would otherwise carry over from the
    // case before.
    ASSERT_TRUE(ScreenInputHandler::SetDragThreshold(test.threshold)) << test.name;
    frame = 0;
    Play(test.steps);
    // One case ends with a finger down at (300,300). Its lift at (0,0) is far beyond the
    // threshold, yet a touch that ends without having dragged fires nothing, so the expected lines
    // need no entry for it.
    Play({{Step::Up, {0, 0}}, {Step::Still}});  // lift whatever is still down
    EXPECT_EQ(TakeEvents(), test.expected) << test.name;
    EXPECT_EQ(ScreenInputHandler::TouchState(), ETouchState::None) << test.name;
  }
}

TEST_F(ScreenInputTest, OnlyTheStartOfATouchIsTestedAgainstTheUI) {
  auto eventSystem = MakeEventSystem();
  auto canvas = MakeCanvas("hud");
  MakeElement(*canvas, "panel", {0, 0, 400, 600});  // the left half of the screen

  // Begins on the panel: nothing at all, even across the open scene.
  Play({{Step::Down, {200, 300}},
        {Step::Move, {600, 300}},
        {Step::Move, {700, 300}},
        {Step::Up, {700, 300}}});
  // The finger travels 400 pixels into the open, far past the threshold, but a touch that began
  // over the UI stays ignored until it lifts.
  EXPECT_TRUE(TakeEvents().empty());

  // Begins in the open: the drag goes on over the panel.
  frame = 0;
  Play({{Step::Down, {600, 300}},
        {Step::Move, {300, 300}},
        {Step::Move, {200, 300}},
        {Step::Up, {200, 300}}});
  // The drag even begins over the panel, at x = 300 of its 400, because the only UI check was made
  // at (600,300), where the touch started.
  EXPECT_EQ(TakeEvents(), (Lines{"1 TouchBegan (600,300)", "2 DragBegan (300,300) dir (-1,0)",
                                 "3 Dragging (200,300) delta (-100,0) total (-100,0)",
                                 "4 DragEnd (200,300) from (300,300)"}));
}

TEST_F(ScreenInputTest, WithoutATouchScreenTheLeftMouseButtonDrags) {
  // Init in the fixture's constructor has turned this on.
  EXPECT_TRUE(runtime.GetInput().SimulateMouseWithTouches());
  Engine::Input& input = runtime.GetInput();
  // From here on GetTouch(0) reports the left mouse button instead of finger 0.
  input.SetTouchSupported(false);

  input.QueueMouseDown(1);  // other buttons are not followed
  Frame();
  input.QueueMouseUp(1);
  Frame();
  // The two frames spent on the other button were counted, so numbering starts afresh.
  frame = 0;

  // The pointer is placed before the button goes down, so the touch begins at (100,100).
  input.QueueMouseMove({100, 100});
  input.QueueMouseDown(0);
  Frame();
  input.QueueMouseMove({100, 130});
  Frame();
  // A held button counts as moved even when the pointer rests, so the drag goes on where a resting
  // finger would have ended it.
  Frame();  // held still: the drag stays alive with no movement
  input.QueueMouseMove({100, 150});
  Frame();
  input.QueueMouseUp(0);
  Frame();
  // A mouse touch carries no movement of its own, so delta stays (0,0) even in the frame that
  // moves 20 pixels. The total is worked out from positions: 150 - 130 = 20.
  EXPECT_EQ(TakeEvents(), (Lines{"1 TouchBegan (100,100)", "2 DragBegan (100,130) dir (0,1)",
                                 "3 Dragging (100,130) delta (0,0) total (0,0)",
                                 "4 Dragging (100,150) delta (0,0) total (0,20)",
                                 "5 DragEnd (100,150) from (100,130)"}));
}

TEST_F(ScreenInputTest, RefusesAThresholdThatIsNotAFiniteNumberOfZeroOrMore) {
  // A value other than the default of 10 shows that a refusal keeps the current threshold and does
  // not fall back to the default.
  ASSERT_TRUE(ScreenInputHandler::SetDragThreshold(25));
  for (float bad :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // NaN compares false with everything, so a check for values below zero would not catch it by
    // itself.
    EXPECT_FALSE(ScreenInputHandler::SetDragThreshold(bad)) << bad;
    EXPECT_EQ(ScreenInputHandler::DragThreshold(), 25) << bad;
  }
}

TEST_F(ScreenInputTest, ADragEndListenerThatThrowsStillEndsTheDrag) {
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  EventCallback thrower([](BaseEvent&) { throw std::runtime_error("listener failed"); });
  EventCenter::Subscribe<DragEnd>(thrower);
  // The throwing listener runs in frame 3, when the lift sends DragEnd.
  Play({{Step::Down, {100, 100}}, {Step::Move, {150, 100}}, {Step::Up, {150, 100}}});
  EventCenter::Unsubscribe<DragEnd>(thrower);
  Engine::Console::RemoveSink(capture);
  // The exception does not reach the frame loop's caller; its message ends up on the console.
  EXPECT_TRUE(capture->Contains("listener failed"));
  EXPECT_EQ(ScreenInputHandler::TouchState(), ETouchState::None);

  // Throws away the lines of the first drag, which this test does not compare.
  TakeEvents();
  Play({{Step::Down, {300, 300}}});
  // A handler stuck in the dragging state would not report a new touch. The number is 4 because
  // the first Play took three frames and the count was not reset.
  EXPECT_EQ(TakeEvents(), (Lines{"4 TouchBegan (300,300)"}));
}

}  // namespace
