// Tasks live in one vector in start order and are shared with their handles. A step visits the
// tasks that existed when it began; ended tasks stay in place until the step is over and are then
// removed, so that starting or stopping routines from inside a routine never moves the vector
// under the step. A task's coroutine frames are destroyed as soon as it ends, unless it is the
// one running, which ends at its next suspension.

#include "engine/scene/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/console.h"
#include "engine/core/exception_text.h"
#include "engine/scene/component.h"
#include "engine/scene/detail/routine_task.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

constexpr double kTimeTolerance = 1e-9;  // absorbs rounding in summed frame times

std::string OwnerLabel(const Component* owner) {
  if (!owner) return "Routine";
  std::string label = "Routine of " + owner->GetType().FullName();
  if (const SceneObject* object = owner->GetSceneObject()) {
    label += " (object \"" + object->GetName() + "\")";
  }
  return label;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
  if (!routine.Valid() || routine.Done()) return {};
  auto task = std::make_shared<RoutineTask>();
  task->scheduler = this;
  task->owner = owner;
  task->ownerLabel = OwnerLabel(owner);
  routine.mHandle.promise().mTask = task.get();
  task->current = routine.mHandle;
  task->root = std::move(routine);
  mTasks.push_back(task);
  Resume(task);
  return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
  if (routine.mTask && routine.mTask->scheduler == this) End(*routine.mTask);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (std::size_t i = 0; i < mTasks.size(); ++i) {
    if (mTasks[i]->owner == owner) End(*mTasks[i]);
  }
}

void RoutineScheduler::StopAll() {
  for (std::size_t i = 0; i < mTasks.size(); ++i) End(*mTasks[i]);
  Compact();
}

void RoutineScheduler::SetClock(std::uint64_t frame, double time, double unscaledTime) {
  mFrame = frame;
  mTime = time;
  mUnscaledTime = unscaledTime;
}

void RoutineScheduler::ResumeFrame() {
  ResumeWhere([this](RoutineTask& task) { return IsReady(task); });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](RoutineTask& task) { return task.wait == RoutineWait::EndOfFrame; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(mTasks.begin(), mTasks.end(),
                                                [](const auto& task) { return !task->finished; }));
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
  mStepping = true;
  const std::size_t count = mTasks.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineTask> task = mTasks[i];
    if (!task->finished && !task->running && ready(*task)) Resume(std::move(task));
  }
  mStepping = false;
  if (mHasEnded) Compact();
}

bool RoutineScheduler::IsReady(RoutineTask& task) {
  if (mFrame <= task.sinceFrame) return false;
  switch (task.wait) {
    case RoutineWait::Frame: return true;
    case RoutineWait::Seconds: return mTime + kTimeTolerance >= task.until;
    case RoutineWait::SecondsRealtime: return mUnscaledTime + kTimeTolerance >= task.until;
    case RoutineWait::Routine: return !task.awaited || task.awaited->finished;
    case RoutineWait::Until: try { return task.test(task.testContext);
      } catch (...) {
        Fail(task, std::current_exception());
        return false;
      }
    case RoutineWait::None:
    case RoutineWait::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::Resume(std::shared_ptr<RoutineTask> task) {
  task->wait = RoutineWait::None;
  task->running = true;
  task->current.resume();
  task->running = false;
  if (task->root.Done()) {
    std::exception_ptr error = task->root.mHandle.promise().mException;
    if (error) Console::LogError(task->ownerLabel + " threw: " + ExceptionText(error));
    End(*task);
  } else if (task->stopRequested) {
    End(*task);
  }
}

void RoutineScheduler::End(RoutineTask& task) {
  if (task.finished) return;
  if (task.running) {
    task.stopRequested = true;
    return;
  }
  task.finished = true;
  task.awaited.reset();
  task.current = nullptr;
  Routine frames = std::move(task.root);  // destroyed here, after the task is marked ended
  mHasEnded = true;
}

void RoutineScheduler::Fail(RoutineTask& task, std::exception_ptr error) {
  Console::LogError(task.ownerLabel + " threw: " + ExceptionText(error));
  End(task);
}

void RoutineScheduler::Compact() {
  if (mStepping) return;
  std::erase_if(mTasks, [](const auto& task) { return task->finished; });
  mHasEnded = false;
}

}  // namespace Engine
