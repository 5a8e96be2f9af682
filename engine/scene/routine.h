#pragma once
// A routine is a C++20 coroutine that resumes over frames:
//
//   Engine::Routine Blink(Lamp& lamp) {
//     while (true) {
//       lamp.Toggle();
//       co_await Engine::WaitForSeconds{0.5};
//     }
//   }
//   lamp.StartRoutine(Blink(lamp));
//
// Component::StartRoutine or Runtime::StartRoutine runs it at once up to its first wait; the
// loop resumes it when the wait is over (routine_waits.h). `co_await Child()` runs another
// routine nested and continues when it ends, in the same frame; an exception the child lets
// escape is rethrown at that co_await. `co_await handle` waits for a routine running elsewhere.

#include <coroutine>
#include <exception>
#include <memory>

namespace Engine {

struct RoutineTask;

class Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  class promise_type {
   public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void return_void() {}
    void unhandled_exception() { mException = std::current_exception(); }

    // Called by the wait types when this coroutine suspends on them.
    void WaitFrame();
    void WaitSeconds(double seconds, bool realtime);
    void WaitEndOfFrame();
    void WaitUntil(bool (*test)(void*), void* context);
    void WaitRoutine(const std::shared_ptr<RoutineTask>& other);

   private:
    friend class Routine;
    friend class RoutineScheduler;

    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle self) noexcept;
      void await_resume() noexcept {}
    };

    void MakeCurrent();

    RoutineTask* mTask = nullptr;
    std::coroutine_handle<> mContinuation;
    std::exception_ptr mException;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : mHandle(other.mHandle) { other.mHandle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool Valid() const { return static_cast<bool>(mHandle); }
  bool Done() const { return !mHandle || mHandle.done(); }

  class ChildAwaiter {
   public:
    explicit ChildAwaiter(Handle child) : mChild(child) {}
    bool await_ready() const noexcept { return !mChild || mChild.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

   private:
    Handle mChild;
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter(mHandle); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : mHandle(handle) {}

  Handle mHandle;
};

}  // namespace Engine
