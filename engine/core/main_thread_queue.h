#pragma once
// Work that other threads hand to the main thread. Tasks are queued under a lock and run by
// Drain, which the frame loop calls at the start of each frame, so completions "arrive between
// frames". Tasks posted while a drain runs wait for the next one.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  void Post(Task task);

  // Runs every task posted before the call, in posting order. A task that throws is reported on
  // the console as an error and the rest still run. Returns the number of tasks run.
  std::size_t Drain();

  // Blocks until a task is waiting or the time-out passes; true when one is waiting. For tools
  // and tests that wait on another thread's work without sleeping for a fixed time.
  bool WaitForTask(std::chrono::milliseconds timeout);

  std::size_t Pending() const;

 private:
  mutable std::mutex mMutex;
  std::condition_variable mPosted;
  std::vector<Task> mTasks;
  std::vector<Task> mRunning;  // kept between drains so that a steady frame does not allocate
};

}  // namespace Engine
