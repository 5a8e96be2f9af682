/*
 * Runs queued jobs on a fixed set of threads that share one locked deque and one condition
 * variable. Submit appends and wakes a worker; Run takes from the front and calls the job outside
 * the lock, so jobs overlap. Destruction raises the stop flag, and workers drain the queue before
 * they are joined.
 */
#include "engine/core/worker_pool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/console.h"

namespace Engine {

WorkerPool::WorkerPool(std::size_t threads) {
  mThreads.reserve(std::max<std::size_t>(threads, 1));
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
    mThreads.emplace_back([this] { Run(); });
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
  }
  mWake.notify_all();
  for (auto& thread : mThreads) thread.join();
}

void WorkerPool::Submit(Job job) {
  {
    std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
  }
  mWake.notify_one();
}

void WorkerPool::Submit(MainThreadQueue& completions, std::string what,
                        std::function<MainThreadQueue::Task()> work) {
  // The ticket is taken on the submitting thread, before the job is queued, so ticket order
  // follows submission order, not finishing order. The queue is captured by reference and must
  // outlive the job.
  const MainThreadQueue::Ticket ticket = completions.Expect(std::move(what));
  Submit([&completions, ticket, work = std::move(work)] {
    try {
      completions.Post(ticket, work());
    } catch (...) {
      completions.Withdraw(ticket);
      throw;
    }
  });
}

std::size_t WorkerPool::DefaultThreadCount() {
  // A reported count of 0 (unknown) gives 2; 8 gives 4.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
}

void WorkerPool::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mMutex);
      mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
      if (mJobs.empty()) return;
      job = std::move(mJobs.front());
      mJobs.pop_front();
    }
    try {
      job();
    } catch (const std::exception& error) {
      Console::LogError(std::string("worker job failed: ") + error.what());
    } catch (...) {
      Console::LogError("worker job failed with an unknown exception");
    }
  }
}

}  // namespace Engine
