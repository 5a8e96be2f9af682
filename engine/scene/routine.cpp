/*
 * Records what a suspended coroutine waits for in its RoutineTask, which the scheduler polls
 * before resuming the task's current handle. Nested routines share one task: awaiting a child
 * moves current down to it, and its end moves current back to the parent.
 */
#include "engine/scene/routine.h"

#include "engine/scene/detail/routine_task.h"
#include "engine/scene/routine_handle.h"
#include "engine/scene/routine_scheduler.h"

namespace Engine {

namespace {

// A routine's own clock reading for the wait it starts now.
void BeginWait(RoutineTask& task, RoutineWait wait) {
  task.wait = wait;
  // The scheduler skips a task until its frame count exceeds this, so a wait begun in frame 7 is
  // first checked in frame 8.
  task.sinceFrame = task.scheduler->Frame();
  task.awaited.reset();
}

}  // namespace

void Routine::promise_type::MakeCurrent() {
  mTask->current = Handle::from_promise(*this);
}

void Routine::promise_type::WaitFrame() {
  MakeCurrent();
  BeginWait(*mTask, RoutineWait::Frame);
}

void Routine::promise_type::WaitSeconds(double seconds, bool realtime) {
  MakeCurrent();
  BeginWait(*mTask, realtime ? RoutineWait::SecondsRealtime : RoutineWait::Seconds);
  double now = realtime ? mTask->scheduler->UnscaledTime() : mTask->scheduler->Time();
  mTask->until = now + (seconds > 0 ? seconds : 0);  // also turns NaN into "next frame"
}

void Routine::promise_type::WaitEndOfFrame() {
  MakeCurrent();
  BeginWait(*mTask, RoutineWait::EndOfFrame);
}

void Routine::promise_type::WaitUntil(bool (*test)(void*), void* context) {
  MakeCurrent();
  BeginWait(*mTask, RoutineWait::Until);
  mTask->test = test;
  mTask->testContext = context;
}

void Routine::promise_type::WaitRoutine(const std::shared_ptr<RoutineTask>& other) {
  MakeCurrent();
  BeginWait(*mTask, RoutineWait::Routine);
  // Must follow BeginWait, which clears awaited. Sharing ownership keeps the finished flag
  // readable after the scheduler drops that task.
  mTask->awaited = other;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  // A root has no continuation, so control returns to the scheduler's resume call, with the frame
  // still there for reading its exception.
  if (!promise.mContinuation) return std::noop_coroutine();
  promise.mTask->current = promise.mContinuation;
  return promise.mContinuation;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (mHandle) mHandle.destroy();
    mHandle = other.mHandle;
    // Leaves one owner, so the frame is destroyed once.
    other.mHandle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (mHandle) mHandle.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& child = mChild.promise();
  child.mTask = parent.promise().mTask;
  child.mContinuation = parent;
  child.MakeCurrent();
  // Returning the handle starts the child at once, without a scheduler step.
  return mChild;
}

void Routine::ChildAwaiter::await_resume() const {
  if (mChild && mChild.promise().mException) std::rethrow_exception(mChild.promise().mException);
}

bool RoutineHandle::IsRunning() const {
  return mTask && !mTask->finished;
}

bool RoutineHandle::Awaiter::await_ready() const {
  return !mTask || mTask->finished;
}

}  // namespace Engine
