#pragma once
// The engine's frame loop and what it owns: the scene manager (with the routines), the
// main-thread queue, the worker pool, the input state, the time values and the phase hooks.
// A frame, in order:
//   1. drain the main-thread queue; AfterDrain hooks;
//   2. Start of components gone live since the last frame, then the fixed steps, as many as the
//      scaled time owes: each runs FixedUpdate, then the FixedStep hooks;
//   3. input: Input::BeginFrame commits the events queued since the last frame;
//   4. Start of components gone live meanwhile, Update, then the Update hooks;
//   5. routines whose wait is over;
//   6. LateUpdate, then the LateUpdate hooks;
//   7. end of frame: end-of-frame routines, deferred destroys, then the EndOfFrame hooks.
// Frame() steps one frame of a given duration (tests step exact frames); Run() drives frames
// from the real clock. While a runtime exists it is Runtime::Current().
//
// Fixed-step mode (SetFrameGuard): each stepped frame first waits until the completions that
// other threads owe the main-thread queue have been posted, so that the same input gives the
// same frames however fast the workers and the network happen to be. The wait is bounded by a
// guard of real time per frame; work that outlasts it is logged once as slow and the frames go
// on in game time without waiting for it again, so time-outs and stall checks still fire.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_pool.h"
#include "engine/input/input.h"
#include "engine/loop/frame_hooks.h"
#include "engine/loop/time.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

class Runtime {
 public:
  explicit Runtime(std::size_t workerThreads = WorkerPool::DefaultThreadCount());
  // Sends OnApplicationQuit if Run has not, then destroys every scene object.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The most recently created runtime still alive, or null.
  static Runtime* Current();

  // One frame that lasted `unscaledDeltaSeconds`. Calling it from inside a frame is refused
  // and logged.
  void Frame(double unscaledDeltaSeconds);
  // Turns the fixed-step mode on with the given guard, or off with none. Run never waits.
  void SetFrameGuard(std::optional<std::chrono::milliseconds> guard) { mFrameGuard = guard; }
  std::optional<std::chrono::milliseconds> FrameGuard() const { return mFrameGuard; }
  // Waits, up to `guard`, for the completions owed to the main-thread queue; what is still owed
  // then is logged as slow (once) and not waited for again. True when nothing but slow work is
  // owed any more.
  bool AwaitWork(std::chrono::milliseconds guard);
  // Runs frames on the real clock, at most `targetFrameRate` per second (0: no limit), until
  // Quit is called; then sends OnApplicationQuit.
  void Run(double targetFrameRate);
  void Quit() { mQuitRequested = true; }
  bool IsQuitRequested() const { return mQuitRequested; }

  // From the platform: the app gained or lost focus, was paused or resumed.
  void ApplicationFocusChanged(bool focus) { mScenes.NotifyApplicationFocus(focus); }
  void ApplicationPauseChanged(bool paused) { mScenes.NotifyApplicationPause(paused); }

  RoutineHandle StartRoutine(Routine routine) {
    return mScenes.Routines().Start(std::move(routine));
  }
  void StopRoutine(const RoutineHandle& routine) { mScenes.Routines().Stop(routine); }

  FrameHooks::HookId AddHook(FramePhase phase, std::string name, FrameHooks::Hook hook) {
    return mHooks.Add(phase, std::move(name), std::move(hook));
  }
  bool RemoveHook(FrameHooks::HookId id) { return mHooks.Remove(id); }

  Time& GetTime() { return mTime; }
  SceneManager& GetSceneManager() { return mScenes; }
  MainThreadQueue& GetMainThreadQueue() { return mQueue; }
  WorkerPool& GetWorkerPool() { return mWorkers; }
  Input& GetInput() { return mInput; }

 private:
  // The first member: registers the runtime as current before the others are made and stays
  // registered until they are gone, so hooks run during teardown still find it.
  class Registration {
   public:
    explicit Registration(Runtime& runtime);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    Runtime& mRuntime;
  };

  void RunFrame(double unscaledDeltaSeconds);
  void SendQuit();

  Registration mRegistration;
  Time mTime;
  MainThreadQueue mQueue;  // outlives the workers, which post to it
  WorkerPool mWorkers;
  Input mInput;
  FrameHooks mHooks;
  SceneManager mScenes;  // first to go: OnDestroy hooks may still use the rest
  std::optional<std::chrono::milliseconds> mFrameGuard;
  bool mInFrame = false;
  bool mQuitRequested = false;
  bool mQuitSent = false;
};

}  // namespace Engine
