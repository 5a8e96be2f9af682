#pragma once
// A fixed set of threads for blocking work (file reads, bundle opens, decoding). Jobs run in
// submission order as threads free up; results go back to the main thread through a
// MainThreadQueue that the job posts to.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
 public:
  using Job = std::function<void()>;

  explicit WorkerPool(std::size_t threads = DefaultThreadCount());
  ~WorkerPool();  // finishes queued jobs, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Submit(Job job);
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
