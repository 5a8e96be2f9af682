/*
 * Plays short scripts through a real runtime, one frame at a time, and checks what comes out:
 * button clicks, the touches and keys seen during the Update phase, the status, and the lines on
 * the console. The fixture supplies an event system, a captured console log and a dialog with one
 * button, while each test builds its own steps and hands them to Play. Frame counts matter
 * throughout: a script moves on only when a frame runs, so each expectation holds for an exact
 * number of frames after Play.
 */
#include "engine/app/scripted_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/testing/ui_fixture.h"

namespace {

using Engine::InputStep;
using Engine::ScriptedInput;
using Status = Engine::ScriptedInput::Status;

// The kind is left at its default, so these tests rely on a fresh InputStep being a tap on an
// object.
InputStep TapOn(std::string path, int within = InputStep::kDefaultWithinFrames) {
  InputStep step;
  step.target = std::move(path);
  step.withinFrames = within;
  return step;
}

class ScriptedInputTest : public UiFixture::UiTest {
 protected:
  // The members are initialised before this body runs, so log already exists when it becomes a
  // sink.
  ScriptedInputTest() { Engine::Console::AddSink(log); }
  ~ScriptedInputTest() override { Engine::Console::RemoveSink(log); }

  // A refused script shows up as a test failure that carries the message from Create, so a
  // mistyped step explains itself.
  std::unique_ptr<ScriptedInput> Play(std::vector<InputStep> steps) {
    std::string error;
    auto input = ScriptedInput::Create(runtime, std::move(steps), &error);
    EXPECT_NE(input, nullptr) << error;
    return input;
  }

  // A dialog under the canvas "Ui" whose button "Confirm" counts its clicks.
  void MakeDialog() {
    // Each call replaces canvas, dialog and button, but leaves clicks as it is and does not
    // destroy the earlier canvas; a test that calls this repeatedly has to do both itself.
    canvas = MakeCanvas("Ui");
    dialog = Engine::SceneObject::Create("Dialog", canvas->GetTransform());
    // The rectangle is x, y, width, height, so its centre, where a tap lands, is (100 + 200 / 2,
    // 100 + 80 / 2) = (200, 140).
    auto image = MakeElement(*dialog, "Confirm", {100, 100, 200, 80});
    button = image->GetSceneObject()->AddComponent<Engine::Button>();
    MakeElement<Engine::Text>(*image->GetSceneObject(), "Label", {0, 0, 200, 80})->SetText("OK");
    button->OnClick().Add([this] { ++clicks; });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  std::shared_ptr<Engine::CaptureSink> log = std::make_shared<Engine::CaptureSink>();
  std::shared_ptr<Engine::EventSystem> events = MakeEventSystem();
  std::shared_ptr<Engine::SceneObject> canvas;
  std::shared_ptr<Engine::SceneObject> dialog;
  std::shared_ptr<Engine::Button> button;
  int clicks = 0;
};

TEST_F(ScriptedInputTest, TapClicksTheButtonOnceItAppears) {
  MakeDialog();
  // The path exists from the start but is inactive, so the step has to wait rather than fail at
  // once.
  dialog->SetActive(false);
  auto input = Play({TapOn("Ui/Dialog/Confirm")});
  Frames(3);
  EXPECT_EQ(clicks, 0);

  dialog->SetActive(true);
  Frame();  // down
  EXPECT_EQ(clicks, 0);
  Frame();  // up: the event system makes it a click
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input->GetStatus(), Status::Finished);
  // Further frames show that a finished script does not play its tap again.
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log->Contains("scripted input: tap \"Ui/Dialog/Confirm\" \"OK\" at (200, 140)"));
}

TEST_F(ScriptedInputTest, TapWaitsUntilNothingStandsInTheWay) {
  struct Obstacle {
    const char* name;
    std::function<void()> place;
    std::function<void()> clear;
  };
  // The lambdas look up button and canvas when they are called, not here: neither exists until
  // MakeDialog runs in the loop.
  const Obstacle obstacles[] = {
      {"not interactable", [this] { button->SetInteractable(false); },
       [this] { button->SetInteractable(true); }},
      {"button disabled", [this] { button->SetEnabled(false); },
       [this] { button->SetEnabled(true); }},
      {"covered",
       [this] {
         // Made after the dialog under the same canvas and large enough to contain (200, 140), so
         // it is the cover, not the button, that lies uppermost at the tap's point.
         MakeElement(*canvas, "Cover", {0, 0, 800, 600});
       },
       [this] { canvas->GetTransform().Find("Cover")->GetSceneObject()->DestroyImmediate(); }},
  };
  for (const Obstacle& obstacle : obstacles) {
    MakeDialog();
    // The counter belongs to the fixture and would otherwise carry the click of the previous pass
    // into this one.
    clicks = 0;
    obstacle.place();
    auto input = Play({TapOn("Ui/Dialog/Confirm")});
    Frames(4);
    EXPECT_EQ(clicks, 0) << obstacle.name;
    EXPECT_EQ(input->GetStatus(), Status::Running) << obstacle.name;

    obstacle.clear();
    // Two frames are just enough: the touch goes down in the first and up in the second.
    Frames(2);
    EXPECT_EQ(clicks, 1) << obstacle.name;
    EXPECT_EQ(input->GetStatus(), Status::Finished) << obstacle.name;
    // The next pass builds another "Ui/Dialog/Confirm"; with this one still in the scene the path
    // would match two buttons.
    canvas->DestroyImmediate();
  }
}

TEST_F(ScriptedInputTest, StepsRunInTurnAndWaitForTheirFrame) {
  InputStep point;
  point.kind = InputStep::Kind::TapAt;
  point.x = 50;
  point.y = 60;
  // The step may not run before frame 4, although nothing else holds it back.
  point.frame = 4;
  InputStep back;
  back.kind = InputStep::Kind::Key;
  back.key = "Escape";
  auto input = Play({point, back});

  std::vector<std::string> seen;
  // The script acts before input is read, so this Update hook sees a touch or key in the same
  // frame in which the script sent it.
  runtime.AddHook(Engine::FramePhase::Update, "record", [&] {
    const Engine::Input& keys = runtime.GetInput();
    std::string frame = std::to_string(runtime.GetTime().FrameCount()) + ":";
    for (const Engine::Touch& touch : keys.Touches()) {
      frame += touch.phase == Engine::TouchPhase::Began ? " began" : " ended";
      frame += " " + std::to_string(static_cast<int>(touch.position.x)) + "," +
               std::to_string(static_cast<int>(touch.position.y));
    }
    if (keys.GetKeyDown(Engine::KeyCode::Escape)) frame += " back down";
    if (keys.GetKeyUp(Engine::KeyCode::Escape)) frame += " back up";
    seen.push_back(frame);
  });
  Frames(8);
  // The tap takes frames 4 and 5. The key starts on frame 6, not 5, because a step begins at the
  // earliest on the frame after the previous one let go.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2:", "3:", "4: began 50,60", "5: ended 50,60",
                                            "6: back down", "7: back up", "8:"}));
  EXPECT_EQ(input->GetStatus(), Status::Finished);
}

TEST_F(ScriptedInputTest, ADragMovesEvenlyAndHoldsStillBeforeLettingGoAndAFlickLetsGoAtOnce) {
  // The drag covers 300 units downwards in 3 frames, so each move adds 100; the flick below covers
  // 600 to the right in 2 frames, so each adds 300.
  InputStep drag;
  drag.kind = InputStep::Kind::Drag;
  drag.x = 100;
  drag.y = 100;
  drag.toX = 100;
  drag.toY = 400;
  drag.frames = 3;
  InputStep flick = drag;
  flick.kind = InputStep::Kind::Flick;
  flick.toX = 700;
  flick.toY = 100;
  flick.frames = 2;
  auto input = Play({drag, flick});
  std::vector<std::string> seen;
  runtime.AddHook(Engine::FramePhase::Update, "record", [&] {
    for (const Engine::Touch& touch : runtime.GetInput().Touches()) {
      const char* phase = touch.phase == Engine::TouchPhase::Began   ? "began"
                          : touch.phase == Engine::TouchPhase::Moved ? "moved"
                          : touch.phase == Engine::TouchPhase::Ended ? "ended"
                                                                     : "held";
      seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(touch.position.x)) +
                     "," + std::to_string(static_cast<int>(touch.position.y)));
    }
  });
  // The drag needs 1 + 3 + 10 + 1 = 15 frames and the flick 1 + 2 + 1 = 4, so 19 of these 21
  // frames carry a touch and the last two must add nothing to seen.
  Frames(3 + ScriptedInput::kDragHoldFrames + 8);
  std::vector<std::string> expected{"began 100,100", "moved 100,200", "moved 100,300",
                                    "moved 100,400"};
  for (int i = 0; i < ScriptedInput::kDragHoldFrames; ++i) expected.push_back("held 100,400");
  // The flick has no held entries: it goes up on the frame right after its last move.
  for (const char* step :
       {"ended 100,400", "began 100,100", "moved 400,100", "moved 700,100", "ended 700,100"}) {
    expected.push_back(step);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(input->GetStatus(), Status::Finished);
  EXPECT_TRUE(log->Contains("scripted input: drag from (100, 100) to (100, 400) over 3 frames"));
}

TEST_F(ScriptedInputTest, AGestureOnAnObjectWaitsUntilItTakesTheTouchAtItsStart) {
  InputStep flick;
  flick.kind = InputStep::Kind::Flick;
  flick.target = "Ui/Dialog/Confirm";
  // The start (150, 140) lies inside the button but away from its centre, which shows that a
  // gesture uses its own point and not the middle of the object.
  flick.x = 150;
  flick.y = 140;
  flick.toX = 250;
  flick.toY = 140;
  flick.frames = 1;
  flick.withinFrames = 5;
  // Nothing named in the step exists yet, so the path must be looked up while the script waits and
  // not when it is created.
  auto input = Play({flick});
  int pressedOnFrame = 0;
  runtime.AddHook(Engine::FramePhase::Update, "record", [&] {
    for (const Engine::Touch& touch : runtime.GetInput().Touches()) {
      if (touch.phase == Engine::TouchPhase::Began) {
        pressedOnFrame = static_cast<int>(runtime.GetTime().FrameCount());
      }
    }
  });
  Frames(3);
  EXPECT_EQ(input->GetStatus(), Status::Running);
  EXPECT_EQ(pressedOnFrame, 0);
  MakeDialog();
  // The flick goes down on frame 4, moves on 5 and goes up on 6; the seventh frame is spare.
  Frames(4);
  EXPECT_EQ(input->GetStatus(), Status::Finished);
  EXPECT_EQ(pressedOnFrame, 4);

  auto late = Play({flick});
  dialog->SetActive(false);
  // One frame more than withinFrames allows, so the wait has surely run out.
  Frames(6);
  EXPECT_EQ(late->GetStatus(), Status::Failed);
  EXPECT_NE(late->Failure().find("not ready within 5 frames: it is not active"), std::string::npos)
      << late->Failure();
}

TEST_F(ScriptedInputTest, ATapWhoseObjectNeverComesFailsTheScript) {
  MakeDialog();
  dialog->SetActive(false);
  // This tap needs no object and could run at any time, so a touch after the failure would mean
  // that the script went on past its failed step.
  InputStep later;
  later.kind = InputStep::Kind::TapAt;
  auto input = Play({TapOn("Ui/Dialog/Confirm", 5), later});
  Frames(4);
  EXPECT_EQ(input->GetStatus(), Status::Running);
  // The fifth frame of waiting is the one that ends a step with withinFrames = 5; after the fourth
  // it was still running.
  Frame();
  ASSERT_EQ(input->GetStatus(), Status::Failed);
  EXPECT_EQ(input->Failure(),
            "scripted input step 0, tap \"Ui/Dialog/Confirm\": not ready within 5 frames: it is "
            "not active");
  EXPECT_TRUE(log->Contains(input->Failure()));

  // The object becomes ready too late: a failed script stays failed and sends no touch.
  dialog->SetActive(true);
  Frames(3);
  EXPECT_EQ(runtime.GetInput().TouchCount(), 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptedInputTest, UnknownKeyNamesAreRefused) {
  InputStep key;
  key.kind = InputStep::Kind::Key;
  key.key = "Esc";
  std::string error;
  // The first step is valid, yet the whole script is refused before a frame runs. Steps are
  // counted from 0, so the key is step 1.
  EXPECT_EQ(ScriptedInput::Create(runtime, {TapOn("a"), key}, &error), nullptr);
  EXPECT_EQ(error, "input step 1: unknown key 'Esc'");
}

}  // namespace
