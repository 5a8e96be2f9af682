/*
 * Drives the frames: Frame and Run both go through RunFrame, which advances the time and then
 * hands control to the queue, the scenes, the input, the routines and the hooks in a fixed order.
 * mInFrame keeps frames from nesting, and mQuitSent lets Run and the destructor both ask for the
 * quit notice while it goes out once. A static list of live runtimes, kept by Registration,
 * answers Current.
 */
#include "engine/loop/runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/console.h"

namespace Engine {

namespace {

// A function-local static is made on first use, so it does not depend on the initialization order
// of other files. The list has no lock; runtimes must not be created or destroyed on several
// threads at once.
std::vector<Runtime*>& Runtimes() {
  static std::vector<Runtime*> sRuntimes;
  return sRuntimes;
}

}  // namespace

Runtime::Registration::Registration(Runtime& runtime) : mRuntime(runtime) {
  Runtimes().push_back(&mRuntime);
}

Runtime::Registration::~Registration() {
  // Erasing by value lets runtimes end in any order; Current then falls back to the newest one
  // left.
  std::erase(Runtimes(), &mRuntime);
}

Runtime::Runtime(std::size_t workerThreads) : mRegistration(*this), mWorkers(workerThreads) {}

Runtime::~Runtime() {
  // Runs in the destructor body, while all members are still alive.
  SendQuit();
}

Runtime* Runtime::Current() {
  return Runtimes().empty() ? nullptr : Runtimes().back();
}

void Runtime::Frame(double unscaledDeltaSeconds) {
  // A nested call skips the wait, since RunFrame is about to refuse it anyway.
  if (mFrameGuard && !mInFrame) AwaitWork(*mFrameGuard);
  RunFrame(unscaledDeltaSeconds);
}

bool Runtime::AwaitWork(std::chrono::milliseconds guard) {
  const std::vector<std::string> slow = mQueue.AwaitExpected(MainThreadQueue::Clock::now() + guard);
  for (const std::string& what : slow) {
    Console::LogWarning("slow: " + what + " has not finished within " +
                        std::to_string(guard.count()) + " ms; frames go on without waiting for it");
  }
  return slow.empty();
}

void Runtime::RunFrame(double unscaledDeltaSeconds) {
  if (mInFrame) {
    Console::LogError("Runtime::Frame called from inside a frame; ignored");
    return;
  }
  mInFrame = true;
  // BeginFrame comes before SetClock so that routines compare their waits with this frame's count
  // and times, not the last one's.
  const int fixedSteps = mTime.BeginFrame(unscaledDeltaSeconds);
  RoutineScheduler& routines = mScenes.Routines();
  routines.SetClock(mTime.FrameCount(), mTime.TimeSinceStart(), mTime.UnscaledTimeSinceStart());

  mQueue.Drain();
  mHooks.Run(FramePhase::AfterDrain);

  mScenes.RunStarts();
  for (int step = 0; step < fixedSteps; ++step) {
    mScenes.RunFixedUpdate();
    mHooks.Run(FramePhase::FixedStep);
  }

  mInput.BeginFrame();

  // The second call catches components that went live during the fixed steps or their hooks, so
  // they get Start before their first Update.
  mScenes.RunStarts();
  mScenes.RunUpdate();
  mHooks.Run(FramePhase::Update);

  routines.ResumeFrame();

  mScenes.RunLateUpdate();
  mHooks.Run(FramePhase::LateUpdate);

  routines.ResumeEndOfFrame();
  mScenes.ProcessDestroys();
  mHooks.Run(FramePhase::EndOfFrame);
  mInFrame = false;
}

void Runtime::Run(double targetFrameRate) {
  using Clock = std::chrono::steady_clock;
  const auto period = targetFrameRate > 0
                          ? std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(1.0 / targetFrameRate))
                          : Clock::duration::zero();
  Clock::time_point last = Clock::now();
  Clock::time_point next = last;
  while (!mQuitRequested) {
    const Clock::time_point now = Clock::now();
    RunFrame(std::chrono::duration<double>(now - last).count());
    // Keeps the start of the frame, so the next delta covers this frame's work and the sleep after
    // it.
    last = now;
    if (period > Clock::duration::zero()) {
      // A late frame moves the schedule on instead of leaving a backlog: with a 10 ms period, a
      // first frame that ends at 25 ms sets next to 25, not 10, and the one after is due at 35.
      next = std::max(next + period, Clock::now());
      std::this_thread::sleep_until(next);
    }
  }
  SendQuit();
}

void Runtime::SendQuit() {
  if (mQuitSent) return;
  // Set before the notice goes out, so a handler that leads back here does not send it again.
  mQuitSent = true;
  mScenes.NotifyApplicationQuit();
}

}  // namespace Engine
