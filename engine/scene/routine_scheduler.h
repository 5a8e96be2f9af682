#pragma once
// Runs the started routines: each frame the loop sets the clock, resumes the routines whose wait
// is over after Update, and those waiting for the end of the frame after LateUpdate. Routines
// resume in the order they were started; one started during a step first resumes in a later one.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

namespace Engine {

class Component;
struct RoutineTask;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. `owner` names it in error messages and lets
  // StopOwnedBy find it.
  RoutineHandle Start(Routine routine, const Component* owner = nullptr);
  // A routine stopped from inside itself ends at its next wait.
  void Stop(const RoutineHandle& routine);
  void StopOwnedBy(const Component* owner);
  void StopAll();

  void SetClock(std::uint64_t frame, double time, double unscaledTime);
  void ResumeFrame();
  void ResumeEndOfFrame();

  std::size_t RunningCount() const;
  std::uint64_t Frame() const { return mFrame; }
  double Time() const { return mTime; }
  double UnscaledTime() const { return mUnscaledTime; }

 private:
  template <class Ready>
  void ResumeWhere(Ready ready);
  bool IsReady(RoutineTask& task);
  void Resume(std::shared_ptr<RoutineTask> task);
  void End(RoutineTask& task);
  void Fail(RoutineTask& task, std::exception_ptr error);
  void Compact();

  std::vector<std::shared_ptr<RoutineTask>> mTasks;
  std::uint64_t mFrame = 0;
  double mTime = 0;
  double mUnscaledTime = 0;
  bool mHasEnded = false;
  bool mStepping = false;
};

}  // namespace Engine
