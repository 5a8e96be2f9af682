#pragma once
// A fixed set of threads for blocking work (file reads, bundle opens, decoding). Jobs run in
// submission order as threads free up. Work whose result goes back to the main thread is
// submitted with its MainThreadQueue: the queue expects the completion from submission on, so
// the frame loop can wait for it and delivers it in submission order.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"

namespace Engine {

class WorkerPool {
 public:
  using Job = std::function<void()>;

  explicit WorkerPool(std::size_t threads = DefaultThreadCount());
  ~WorkerPool();  // finishes queued jobs, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Submit(Job job);
  // Runs `work` on a worker and posts the main-thread task it returns to `completions`; `what`
  // names the work while it is owed. Work that throws is logged and owes nothing more.
  void Submit(MainThreadQueue& completions, std::string what,
              std::function<MainThreadQueue::Task()> work);
  std::size_t ThreadCount() const { return mThreads.size(); }
  static std::size_t DefaultThreadCount();

 private:
  void Run();

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<Job> mJobs;
  bool mStopping = false;
  std::vector<std::thread> mThreads;
};

}  // namespace Engine
