/*
 * Steps a real runtime through its public calls and checks what ran, in which order and how often.
 * Components and hooks write lines to one shared journal, and a test takes the journal and
 * compares it with the lines it expects; logged warnings and errors are read from a capture sink
 * instead. Because the journal is static and outlives each test, it has to be emptied before the
 * part under test begins. Tests that involve a worker hold it with a promise or wait on the queue,
 * so they do not depend on thread timing.
 */
#include "engine/loop/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/scene/routine_waits.h"
#include "engine/scene/scene_object.h"
#include "recorder.h"

using Engine::FramePhase;
using Engine::SceneObject;
using LoopFixture::Journal;
using LoopFixture::Recorder;
using LoopFixture::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

// The sink is declared before the runtime and so outlives it. TearDown runs before the members are
// destroyed, so what the runtime logs while it goes down no longer reaches the sink.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops lines the previous test's runtime wrote during its destruction, after that test last
    // took the journal, such as "recorder.Quit".
    TakeJournal();
    Engine::Console::AddSink(capture);
    // The tests' frames of 0.01 s add up to far less than the 1 s a step would need.
    runtime.GetTime().SetFixedDeltaTime(1.0);  // no fixed steps unless a test asks
  }
  void TearDown() override { Engine::Console::RemoveSink(capture); }

  void Note(FramePhase phase, std::string text) {
    // The hook outlives this call, so it captures its own copy of the text.
    runtime.AddHook(phase, text, [text] { Journal().push_back(text); });
  }

  std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
  Engine::Runtime runtime{1};
};

// A coroutine with one line per stretch between waits, so the journal shows at which point of the
// frame each wait ends. Both waits can end within a single frame, because routines are resumed
// before the end-of-frame ones.
Engine::Routine NoteEachWait() {
  Journal().push_back("routine.begin");
  co_await Engine::NextFrame{};
  Journal().push_back("routine.frame");
  co_await Engine::WaitForEndOfFrame{};
  Journal().push_back("routine.endOfFrame");
}

TEST_F(RuntimeTest, AFrameRunsItsStepsInOrder) {
  runtime.GetTime().SetFixedDeltaTime(0.02);
  Note(FramePhase::AfterDrain, "hook.AfterDrain");
  Note(FramePhase::FixedStep, "hook.FixedStep");
  Note(FramePhase::Update, "hook.Update");
  Note(FramePhase::LateUpdate, "hook.LateUpdate");
  Note(FramePhase::EndOfFrame, "hook.EndOfFrame");
  auto object = SceneObject::Create("actor");
  auto recorder = object->AddComponent<Recorder>();
  bool keyDownInUpdate = false;
  recorder->onUpdate = [&](Recorder&) {
    keyDownInUpdate = runtime.GetInput().GetKeyDown(Engine::KeyCode::Escape);
    // The destroy is deferred: OnDestroy is expected only after the end-of-frame routine and
    // before the EndOfFrame hook.
    object->Destroy();  // so it gets no LateUpdate
  };
  runtime.StartRoutine(NoteEachWait());
  runtime.GetMainThreadQueue().Post([] { Journal().push_back("task"); });
  // A queued key becomes visible once BeginFrame commits it, so keyDownInUpdate shows that input
  // is handled before Update.
  runtime.GetInput().QueueKeyDown(Engine::KeyCode::Escape);
  // Also removes "routine.begin", which is written when the routine is started and not by the
  // frame.
  TakeJournal();

  // The delta equals the fixed delta, which makes exactly one fixed step.
  runtime.Frame(0.02);
  EXPECT_EQ(TakeJournal(), (Lines{"task", "hook.AfterDrain", "recorder.Start",
                                  "recorder.FixedUpdate", "hook.FixedStep", "recorder.Update",
                                  "hook.Update", "routine.frame", "hook.LateUpdate",
                                  "routine.endOfFrame", "recorder.OnDestroy", "hook.EndOfFrame"}));
  EXPECT_TRUE(keyDownInUpdate);
  EXPECT_EQ(runtime.GetTime().FrameCount(), 1u);
}

TEST_F(RuntimeTest, FixedStepsPerFrameFollowTheDelta) {
  runtime.GetTime().SetFixedDeltaTime(0.02);
  auto recorder = SceneObject::Create("physics")->AddComponent<Recorder>();
  int steps = 0;
  runtime.AddHook(FramePhase::FixedStep, "count", [&steps] { ++steps; });
  // Time left over is carried to the next frame. 0.05 s pays for two steps of 0.02 and leaves
  // 0.01; the next 0.05 makes 0.06, three steps and nothing left; 0.0 and the first 0.01 are too
  // little; the second 0.01 completes 0.02 and gives one step.
  const std::pair<double, int> frames[] = {{0.05, 2}, {0.05, 3}, {0.0, 0}, {0.01, 0}, {0.01, 1}};
  for (const auto& [delta, expected] : frames) {
    steps = 0;
    runtime.Frame(delta);
    EXPECT_EQ(steps, expected) << "delta " << delta;
  }
}

TEST_F(RuntimeTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  auto recorder = SceneObject::Create("listener")->AddComponent<Recorder>();
  // Gets Start out of the way, so the later comparison holds only the lines of an ordinary frame.
  runtime.Frame(0.01);
  TakeJournal();
  runtime.GetWorkerPool().Submit(
      [this] { runtime.GetMainThreadQueue().Post([] { Journal().push_back("completion"); }); });
  // Returns once the task has been posted but does not run it, which is why the journal is still
  // empty afterwards. The ten seconds only bound a failing run.
  ASSERT_TRUE(runtime.GetMainThreadQueue().WaitForTask(std::chrono::seconds(10)));
  EXPECT_TRUE(Journal().empty());
  runtime.Frame(0.01);
  EXPECT_EQ(TakeJournal(), (Lines{"completion", "recorder.Update", "recorder.LateUpdate"}));
}

TEST_F(RuntimeTest, InFixedStepModeAFrameBeginsOnceTheWorkStartedBeforeItHasLanded) {
  runtime.SetFrameGuard(std::chrono::seconds(10));
  // The promise keeps the job unfinished until the test says so. Its future is shared because a
  // plain future would make the lambda that holds it impossible to copy.
  std::promise<void> release;
  runtime.GetWorkerPool().Submit(runtime.GetMainThreadQueue(), "held job",
                                 [released = release.get_future().share()] {
                                   released.wait();
                                   // The job's result is itself a callable, which the main-thread
                                   // queue runs when it is drained.
                                   return [] { Journal().push_back("completion"); };
                                 });
  // Released from another thread because Frame blocks this one; releasing after Frame would leave
  // it waiting until the guard ran out.
  std::thread releaser([&release] { release.set_value(); });
  runtime.Frame(0.01);
  releaser.join();
  EXPECT_EQ(TakeJournal(), (Lines{"completion"}));
}

TEST_F(RuntimeTest, WorkThatOutlastsTheGuardIsLoggedOnceAsSlowAndFramesGoOnWithoutIt) {
  // A guard of zero has passed as soon as it is set, so the held job counts as slow in the first
  // frame.
  runtime.SetFrameGuard(std::chrono::milliseconds(0));
  std::promise<void> release;
  runtime.GetWorkerPool().Submit(runtime.GetMainThreadQueue(), "held job",
                                 [released = release.get_future().share()] {
                                   released.wait();
                                   return [] { Journal().push_back("completion"); };
                                 });
  runtime.Frame(0.01);
  // The job is still held here, so this frame would log a second warning if slow work were waited
  // for again.
  runtime.Frame(0.01);
  EXPECT_EQ(runtime.GetTime().FrameCount(), 2u);
  const auto lines = capture->Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& line) {
                            return line.text ==
                                   "slow: held job has not finished within 0 ms; frames go on "
                                   "without waiting for it";
                          }),
            1);
  release.set_value();
  // Frames no longer wait for the slow job, so the test waits for its completion itself; the next
  // frame then still delivers it.
  ASSERT_TRUE(runtime.GetMainThreadQueue().WaitForTask(std::chrono::seconds(10)));
  runtime.Frame(0.01);
  EXPECT_EQ(TakeJournal(), (Lines{"completion"}));
}

TEST_F(RuntimeTest, AThrowingComponentOrHookIsLoggedAndThePassGoesOn) {
  auto object = SceneObject::Create("bad apple");
  object->AddComponent<LoopFixture::Thrower>();
  // Created after the throwing component, and "hook.next" is added after the throwing hook, so
  // their lines show that each pass went on beyond the throw.
  auto after = SceneObject::Create("after")->AddComponent<Recorder>();
  runtime.AddHook(FramePhase::Update, "AppEntry.Update", [] { throw std::runtime_error("hook"); });
  Note(FramePhase::Update, "hook.next");

  runtime.Frame(0.01);
  runtime.Frame(0.01);
  EXPECT_EQ(TakeJournal(),
            (Lines{"recorder.Start", "recorder.Update", "hook.next", "recorder.LateUpdate",
                   "recorder.Update", "hook.next", "recorder.LateUpdate"}));
  EXPECT_TRUE(capture->Contains("Update of Test.Thrower (object \"bad apple\") threw: boom"));
  EXPECT_TRUE(capture->Contains("Update hook \"AppEntry.Update\" threw: hook"));
}

TEST_F(RuntimeTest, HooksAddedOrRemovedDuringAPassTakeEffectInTheNextOne) {
  std::vector<std::string> calls;
  // Declared ahead of the hook and captured by reference, because the id is known only once
  // AddHook has returned.
  Engine::FrameHooks::HookId self = 0;
  self = runtime.AddHook(FramePhase::Update, "once", [&] {
    calls.push_back("once");
    // The hook removes itself while it runs and still uses its captures on the next line, so the
    // callable has to stay alive until it returns.
    runtime.RemoveHook(self);
    // Added during the pass of its own phase, so it is missing from the first frame's calls and
    // runs in the second.
    runtime.AddHook(FramePhase::Update, "added", [&] { calls.push_back("added"); });
  });
  runtime.Frame(0.01);
  EXPECT_EQ(calls, (Lines{"once"}));
  runtime.Frame(0.01);
  EXPECT_EQ(calls, (Lines{"once", "added"}));
  EXPECT_FALSE(runtime.RemoveHook(self));
  EXPECT_EQ(runtime.GetTime().FrameCount(), 2u);
}

TEST_F(RuntimeTest, AFrameCannotStartInsideAFrame) {
  // mInFrame is set when the hook runs, so the inner call returns before BeginFrame and the count
  // stays at 1.
  runtime.AddHook(FramePhase::Update, "nested", [this] { runtime.Frame(0.01); });
  runtime.Frame(0.01);
  EXPECT_EQ(runtime.GetTime().FrameCount(), 1u);
  EXPECT_TRUE(capture->Contains("inside a frame"));
}

TEST_F(RuntimeTest, RunDrivesFramesUntilQuitThenSendsQuitOnce) {
  SceneObject::Create("app")->AddComponent<Recorder>()->label = "app";
  runtime.AddHook(FramePhase::EndOfFrame, "quit", [this] {
    // The quit flag is read between frames, so the third frame is completed and no fourth begins.
    if (runtime.GetTime().FrameCount() == 3) runtime.Quit();
  });
  runtime.Run(0);
  EXPECT_EQ(runtime.GetTime().FrameCount(), 3u);
  Lines lines = TakeJournal();
  EXPECT_EQ(lines.back(), "app.Quit");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "app.Quit"), 1);
}

// Does not use the fixture, whose own runtime would already be current and break the null checks.
// The inner scope ends the newer runtime first, after which the outer one must be current again,
// along with its scene manager.
TEST(RuntimeCurrentTest, TheLatestLiveRuntimeIsCurrent) {
  EXPECT_EQ(Engine::Runtime::Current(), nullptr);
  {
    Engine::Runtime outer(1);
    EXPECT_EQ(Engine::Runtime::Current(), &outer);
    {
      Engine::Runtime inner(1);
      EXPECT_EQ(Engine::Runtime::Current(), &inner);
      EXPECT_EQ(Engine::SceneManager::Current(), &inner.GetSceneManager());
    }
    EXPECT_EQ(Engine::Runtime::Current(), &outer);
    EXPECT_EQ(Engine::SceneManager::Current(), &outer.GetSceneManager());
  }
  EXPECT_EQ(Engine::Runtime::Current(), nullptr);
}

}  // namespace
