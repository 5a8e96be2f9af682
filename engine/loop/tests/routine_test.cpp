/*
 * Checks when routines resume, how they nest and how they are stopped. The fixture owns a runtime
 * and steps it by exact durations, a quarter of a second unless told otherwise, so each wait ends
 * in a frame that can be worked out by hand. The small coroutines at the top note the frame number
 * or count their resumes in variables of the test, which must outlive the routine. A started
 * routine runs at once up to its first wait, before any further frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/scene/routine_waits.h"
#include "engine/scene/scene_object.h"
#include "recorder.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using Lines = std::vector<std::string>;

namespace {

std::uint64_t FrameNow() {
  return Engine::Runtime::Current()->GetTime().FrameCount();
}

// The wait is taken by value so that it lives in the coroutine's frame; a reference to the
// temporary passed in would dangle after the first suspension.
template <class Wait>
Routine ResumeAfter(Wait wait, std::uint64_t& resumedAt) {
  co_await wait;
  resumedAt = FrameNow();
}

Routine Ticker(std::vector<std::uint64_t>& frames) {
  while (true) {
    // Notes a frame before the first wait, so starting the routine already adds one entry.
    frames.push_back(FrameNow());
    co_await Engine::NextFrame{};
  }
}

// Sets a flag when its frame is destroyed, so a test sees a stopped routine let go.
struct Sentinel {
  bool* released;
  ~Sentinel() { *released = true; }
};

Routine Guarded(bool& released, int& resumes) {
  // The loop has no exit, so this object is destroyed only when the suspended coroutine itself is.
  Sentinel sentinel{&released};
  while (true) {
    co_await Engine::NextFrame{};
    ++resumes;
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Console::AddSink(capture);
    runtime.GetTime().SetFixedDeltaTime(1.0);
  }
  void TearDown() override { Engine::Console::RemoveSink(capture); }

  void Frames(int count, double delta = 0.25) {
    for (int i = 0; i < count; ++i) runtime.Frame(delta);
  }

  // Declared before the runtime, so it is destroyed after it.
  std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
  Engine::Runtime runtime{1};
};

TEST_F(RoutineTest, EachWaitResumesInTheFrameItEnds) {
  bool flag = false;
  // The flag is true only from the Update hooks of frame 3 until those of frame 4. Routines resume
  // after the Update hooks, so the WaitUntil sees it in frame 3 itself.
  runtime.AddHook(Engine::FramePhase::Update, "flag", [&] { flag = FrameNow() == 3; });
  std::uint64_t nextFrame = 0, seconds = 0, slowSeconds = 0, realtime = 0, until = 0, already = 0;
  runtime.StartRoutine(ResumeAfter(Engine::NextFrame{}, nextFrame));
  runtime.StartRoutine(ResumeAfter(Engine::WaitForSeconds{0.5}, seconds));
  runtime.StartRoutine(ResumeAfter(Engine::WaitUntil{[&] { return flag; }}, until));
  runtime.StartRoutine(ResumeAfter(Engine::WaitUntil{[] { return true; }}, already));
  EXPECT_EQ(already, 0u);  // went on at once, before any frame
  Frames(4);
  EXPECT_EQ(nextFrame, 1u);
  // Two frames of 0.25 s make up the 0.5 s wait.
  EXPECT_EQ(seconds, 2u);
  EXPECT_EQ(until, 3u);

  runtime.GetTime().SetTimeScale(0.5);
  runtime.StartRoutine(ResumeAfter(Engine::WaitForSeconds{0.5}, slowSeconds));
  Frames(4);
  // At half speed a frame adds 0.125 s of scaled time, so 0.5 s takes four frames, from frame 4 to
  // frame 8.
  EXPECT_EQ(slowSeconds, 8u);

  runtime.GetTime().SetTimeScale(0);
  slowSeconds = 0;
  runtime.StartRoutine(ResumeAfter(Engine::WaitForSeconds{0.5}, slowSeconds));
  runtime.StartRoutine(ResumeAfter(Engine::WaitForSecondsRealtime{0.5}, realtime));
  Frames(3);
  // Scaled time stands still at scale 0, so this wait does not end, while the realtime one ends
  // two frames after frame 8.
  EXPECT_EQ(slowSeconds, 0u);
  EXPECT_EQ(realtime, 10u);
}

Routine Child(Lines& log, int frames) {
  for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
  log.push_back("child done " + std::to_string(FrameNow()));
}

Routine Failing() {
  co_await Engine::NextFrame{};
  throw std::runtime_error("child failed");
}

Routine Parent(Lines& log) {
  // The child waits in frames 1 and 2, and the parent goes on in the same frame the child ends.
  co_await Child(log, 2);
  log.push_back("parent after child " + std::to_string(FrameNow()));
  try {
    co_await Failing();
  } catch (const std::runtime_error& error) {
    log.push_back(std::string("caught ") + error.what());
  }
  // Nothing catches this second failure, so it ends the parent and reaches the log. The first one
  // is thrown in frame 3 and this one in frame 4, within the five frames the test runs.
  co_await Failing();
  log.push_back("unreachable");
}

TEST_F(RoutineTest, NestedRoutinesContinueTheirParentAndPassExceptionsUp) {
  Lines log;
  RoutineHandle parent = runtime.StartRoutine(Parent(log));
  Frames(5);
  EXPECT_EQ(log, (Lines{"child done 2", "parent after child 2", "caught child failed"}));
  EXPECT_FALSE(parent.IsRunning());
  EXPECT_TRUE(capture->Contains("Routine threw: child failed"));
}

Routine WaitFor(RoutineHandle other, std::uint64_t& resumedAt) {
  co_await other;
  resumedAt = FrameNow();
}

TEST_F(RoutineTest, ARoutineCanWaitForAnotherOne) {
  Lines log;
  std::uint64_t resumedAt = 0, afterDone = 0;
  RoutineHandle child = runtime.StartRoutine(Child(log, 2));
  runtime.StartRoutine(WaitFor(child, resumedAt));
  Frames(3);
  EXPECT_EQ(resumedAt, 2u);
  runtime.StartRoutine(WaitFor(child, afterDone));
  // The child ended in frame 2 and three frames have run, so a routine that goes on without
  // waiting notes 3.
  EXPECT_EQ(afterDone, 3u);  // already over: no wait
}

TEST_F(RoutineTest, StoppingEndsTheRoutineAndReleasesItsFrame) {
  bool released = false;
  int resumes = 0;
  RoutineHandle handle = runtime.StartRoutine(Guarded(released, resumes));
  Frames(2);
  runtime.StopRoutine(handle);
  // Holds right after the stop, with no frame in between: stopping destroys the coroutine's frame
  // immediately.
  EXPECT_TRUE(released);
  EXPECT_FALSE(handle.IsRunning());
  Frames(2);
  EXPECT_EQ(resumes, 2);
}

// Takes the handle by reference because it is assigned only after StartRoutine returns. The
// routine first reads it after its first wait, when the assignment is done.
Routine StopsItself(RoutineHandle& self, int& resumes) {
  while (true) {
    co_await Engine::NextFrame{};
    ++resumes;
    Engine::Runtime::Current()->StopRoutine(self);
  }
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideEndsAtItsNextWait) {
  RoutineHandle self;
  int resumes = 0;
  self = runtime.StartRoutine(StopsItself(self, resumes));
  Frames(3);
  // The stop does not cut the routine off in the middle: it runs on to its next wait and is not
  // resumed from there, so three frames give one resume.
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, ComponentRoutinesStopWithTheirOwner) {
  struct Case {
    const char* name;
    void (*end)(SceneObject& object, LoopFixture::Recorder& owner);
  };
  const Case cases[] = {
      {"disabled", [](SceneObject&, LoopFixture::Recorder& owner) { owner.SetEnabled(false); }},
      {"inactive", [](SceneObject& object, LoopFixture::Recorder&) { object.SetActive(false); }},
      {"destroyed", [](SceneObject& object, LoopFixture::Recorder&) { object.Destroy(); }},
      {"stopped", [](SceneObject&, LoopFixture::Recorder& owner) { owner.StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = SceneObject::Create(c.name);
    auto owner = object->AddComponent<LoopFixture::Recorder>();
    std::vector<std::uint64_t> frames;
    RoutineHandle handle = owner->StartRoutine(Ticker(frames));
    Frames(1);
    c.end(*object, *owner);
    Frames(2);
    // One entry comes from the start and one from the single frame before the end. For the
    // destroyed object this also means no resume in the following frame, although routines resume
    // there before the deferred destroys are processed.
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_FALSE(handle.IsRunning());
  }
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
  auto object = SceneObject::Create("sleeper");
  auto owner = object->AddComponent<LoopFixture::Recorder>();
  object->SetActive(false);
  std::vector<std::uint64_t> frames;
  RoutineHandle handle = owner->StartRoutine(Ticker(frames));
  EXPECT_FALSE(handle.IsRunning());
  // Calling Ticker only creates the coroutine; its body has not run when the start is refused.
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(capture->Contains("StartRoutine on Test.Recorder"));
}

}  // namespace
