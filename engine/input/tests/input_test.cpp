/*
 * Checks Input through its public interface: each test queues raw events, calls BeginFrame to
 * commit them and reads the state of that frame. Many tests call BeginFrame again with nothing new
 * queued, to see phases advance, edges expire or deferred events take effect. The cases cover
 * touches, mouse buttons, keys, the mouse driven by a finger, and queueing from several threads.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Engine::Input;
using Engine::KeyCode;
using Engine::Touch;
using Engine::TouchPhase;

namespace {

// EXPECT_TRUE records a failure but does not stop the test, so the touch is returned even when the
// list is empty.
Touch FirstTouch(const Input& input) {
  Touch touch;
  EXPECT_TRUE(input.GetTouch(0, touch));
  return touch;
}

}  // namespace

TEST(Input, TouchPhasesAdvanceOverFrames) {
  Input input;
  input.QueueTouchDown(3, {10, 20});
  input.BeginFrame();
  Touch touch = FirstTouch(input);
  EXPECT_EQ(touch.fingerId, 3);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, glm::vec2(10, 20));
  EXPECT_EQ(touch.deltaPosition, glm::vec2(0, 0));

  input.BeginFrame();
  EXPECT_EQ(FirstTouch(input).phase, TouchPhase::Stationary);

  input.QueueTouchMove(3, {14, 20});
  input.QueueTouchMove(3, {16, 25});
  input.BeginFrame();
  touch = FirstTouch(input);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.position, glm::vec2(16, 25));
  // The delta is measured from where the frame began: (16, 25) - (10, 20) = (6, 5).
  EXPECT_EQ(touch.deltaPosition, glm::vec2(6, 5));  // both moves of the frame together

  input.BeginFrame();
  touch = FirstTouch(input);
  EXPECT_EQ(touch.phase, TouchPhase::Stationary);
  EXPECT_EQ(touch.deltaPosition, glm::vec2(0, 0));

  input.QueueTouchUp(3, {18, 25});
  input.BeginFrame();
  touch = FirstTouch(input);
  EXPECT_EQ(touch.phase, TouchPhase::Ended);
  // The release carries its own position, so the last step still counts: (18, 25) - (16, 25) = (2,
  // 0).
  EXPECT_EQ(touch.deltaPosition, glm::vec2(2, 0));
  EXPECT_EQ(input.TouchCount(), 1);

  // An ended touch stays listed for the frame in which it ends; the next BeginFrame removes it.
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetTouch(0, touch));
}

TEST(Input, MoveThatReturnsToItsStartIsStationary) {
  Input input;
  input.QueueTouchDown(0, {5, 5});
  input.BeginFrame();
  input.QueueTouchMove(0, {9, 9});
  input.QueueTouchMove(0, {5, 5});
  input.BeginFrame();
  // The phase follows the net movement of the frame, and the second move brings the delta back to
  // zero.
  EXPECT_EQ(FirstTouch(input).phase, TouchPhase::Stationary);
}

TEST(Input, TapBetweenTwoFramesShowsBeganThenEnded) {
  Input input;
  input.QueueTouchDown(1, {0, 0});
  // The down closes the finger's channel for the frame, so this move waits along with the release
  // and the first frame still shows (0, 0).
  input.QueueTouchMove(1, {30, 0});
  input.QueueTouchUp(1, {40, 0});
  input.BeginFrame();
  Touch touch = FirstTouch(input);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, glm::vec2(0, 0));

  input.BeginFrame();
  touch = FirstTouch(input);
  EXPECT_EQ(touch.phase, TouchPhase::Ended);
  EXPECT_EQ(touch.position, glm::vec2(40, 0));
  // Both deferred events land in this frame, which began at (0, 0), so the delta spans the whole
  // way to (40, 0).
  EXPECT_EQ(touch.deltaPosition, glm::vec2(40, 0));

  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, FingerLiftedAndPutDownAgainBeginsANewTouchNextFrame) {
  Input input;
  input.QueueTouchDown(0, {0, 0});
  input.BeginFrame();
  input.QueueTouchUp(0, {1, 1});
  // The release has used the finger's one edge of this frame, so this down is deferred. By the
  // next frame the ended touch is gone, and the down starts a new one instead of moving the old.
  input.QueueTouchDown(0, {50, 50});
  input.BeginFrame();
  EXPECT_EQ(FirstTouch(input).phase, TouchPhase::Ended);
  input.BeginFrame();
  Touch touch = FirstTouch(input);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, glm::vec2(50, 50));
}

TEST(Input, TouchesAreListedOldestFirstAndEndIndependently) {
  Input input;
  // The higher finger id goes down first, so a list sorted by id would fail here.
  input.QueueTouchDown(7, {1, 1});
  input.BeginFrame();
  input.QueueTouchDown(2, {2, 2});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.Touches()[0].fingerId, 7);
  EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Began);

  input.QueueTouchCancel(7);
  input.BeginFrame();
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Stationary);
  // Removing finger 7 closes the gap in the list, and finger 2 moves from index 1 to index 0.
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].fingerId, 2);
}

TEST(Input, EventsThatDoNotFitTheStateAreIgnored) {
  Input input;
  input.QueueTouchMove(4, {1, 1});
  input.QueueTouchUp(4, {1, 1});
  input.QueueKeyUp(KeyCode::Escape);
  input.QueueMouseUp(0);
  // Button 9 is outside 0 to 2 and is refused when queued, while the events above are queued and
  // then dropped by BeginFrame. GetMouseButton checks the range as well.
  input.QueueMouseDown(9);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(9));
}

TEST(Input, RepeatedDownOfAFingerThatIsDownOnlyMovesIt) {
  Input input;
  input.QueueTouchDown(0, {0, 0});
  input.BeginFrame();
  // Finger 0 is already down, so this counts as a move and uses no edge. That leaves the edge free
  // for the release, which ends the touch in the same frame.
  input.QueueTouchDown(0, {3, 4});
  input.QueueTouchUp(0, {3, 4});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(FirstTouch(input).phase, TouchPhase::Ended);
  EXPECT_EQ(FirstTouch(input).deltaPosition, glm::vec2(3, 4));
}

TEST(Input, MouseEdgesLastOneFrame) {
  Input input;
  // A move uses no edge, so the press after it takes effect in the same frame.
  input.QueueMouseMove({100, 200});
  input.QueueMouseDown(0);
  input.BeginFrame();
  EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(1));

  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));

  input.QueueMouseUp(0);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(Input, ClickBetweenTwoFramesShowsPressedThenReleased) {
  Input input;
  input.QueueMouseDown(1);
  // The press took the edge of button 1, so the release closes the mouse channel until the next
  // frame. Buttons and movement share that channel, which is why the position stays at (0, 0) as
  // well.
  input.QueueMouseUp(1);
  input.QueueMouseMove({5, 5});  // waits behind the release to keep the order
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButtonUp(1));
  EXPECT_EQ(input.MousePosition(), glm::vec2(0, 0));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_EQ(input.MousePosition(), glm::vec2(5, 5));
}

TEST(Input, BackKeyIsDownForExactlyOneFrame) {
  Input input;
  input.QueueKeyDown(KeyCode::Escape);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Menu));

  input.QueueKeyDown(KeyCode::Escape);  // a repeat while held is no new press
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));

  input.QueueKeyUp(KeyCode::Escape);
  input.QueueKeyDown(KeyCode::Escape);
  input.QueueKeyUp(KeyCode::Escape);
  // Each of the three events is an edge of the same key and needs its own frame: up in frame 0,
  // down in frame 1, up in frame 2, nothing in frame 3. Hence the single true at index 1.
  std::vector<bool> downs;
  for (int frame = 0; frame < 4; ++frame) {
    input.BeginFrame();
    downs.push_back(input.GetKeyDown(KeyCode::Escape));
  }
  EXPECT_EQ(downs, (std::vector<bool>{false, true, false, false}));
}

TEST(Input, QuickBackKeyPressIsNotLost) {
  Input input;
  input.QueueKeyDown(KeyCode::Escape);
  // The release waits one frame; applied at once, it would clear the held state before any frame
  // could see it.
  input.QueueKeyUp(KeyCode::Escape);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

TEST(Input, FirstFingerDrivesTheMouseWhenSimulated) {
  Input input;
  input.SetSimulateMouseWithTouches(true);
  input.QueueTouchDown(0, {10, 10});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), glm::vec2(10, 10));

  // Finger 0 already holds the mouse, so this touch is listed but leaves the button and the
  // position alone.
  input.QueueTouchDown(1, {90, 90});
  input.QueueTouchMove(0, {20, 10});
  input.BeginFrame();
  EXPECT_EQ(input.MousePosition(), glm::vec2(20, 10));

  input.QueueTouchUp(0, {25, 10});
  input.BeginFrame();
  // Lifting the driving finger releases button 0 and leaves the mouse at the lift position.
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.MousePosition(), glm::vec2(25, 10));
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButton(0));  // the second finger does not take over
}

TEST(Input, EventsQueuedFromOtherThreadsAllArrive) {
  Input input;
  std::vector<std::thread> threads;
  for (int finger = 0; finger < 4; ++finger) {
    // `finger` is captured by value because the loop changes it while the threads run. Each thread
    // owns one finger, so the order within a finger is fixed however the threads interleave.
    threads.emplace_back([&input, finger] {
      input.QueueTouchDown(finger, {0, 0});
      for (int step = 1; step <= 100; ++step) {
        input.QueueTouchMove(finger, {static_cast<float>(step), 0});
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Two frames are needed: the first commits the four downs and defers the moves behind them, the
  // second applies all 100 moves of each finger and ends at x = 100.
  input.BeginFrame();
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 4);
  for (const Touch& touch : input.Touches()) EXPECT_EQ(touch.position, glm::vec2(100, 0));
}
