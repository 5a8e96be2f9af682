#pragma once
// A reference to a started routine: ask whether it still runs, stop it through its starter, or
// `co_await` it from another routine. Copies refer to the same routine; an empty handle refers to
// none and is never running.

#include <memory>

#include "engine/scene/routine.h"

namespace Engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineTask> task) : mTask(std::move(task)) {}

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<RoutineTask> task) : mTask(std::move(task)) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle waiting) const { waiting.promise().WaitRoutine(mTask); }
    void await_resume() const noexcept {}

   private:
    std::shared_ptr<RoutineTask> mTask;
  };
  Awaiter operator co_await() const { return Awaiter(mTask); }

 private:
  friend class RoutineScheduler;
  std::shared_ptr<RoutineTask> mTask;
};

}  // namespace Engine
