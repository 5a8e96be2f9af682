#pragma once
// Internal: independent jobs (decoding assets, deflating bundles) spread over a worker pool,
// with their results taken back on the calling thread in job order, so that output and
// messages stay the same whatever order the jobs finish in.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/worker_pool.h"

namespace Pack {

class ParallelJobs {
 public:
  // Runs job(i) for every i below `count`, then calls done(i, result) on this thread for i in
  // order, each as soon as its result is there. An exception of a job is thrown again here.
  template <class Result>
  static void Run(std::size_t count, const std::function<Result(std::size_t)>& job,
                  const std::function<void(std::size_t, Result&)>& done) {
    std::vector<std::future<Result>> results;
    results.reserve(count);
    {
      Engine::WorkerPool pool(std::max<std::size_t>(std::thread::hardware_concurrency(), 1));
      for (std::size_t i = 0; i < count; ++i) {
        auto task = std::make_shared<std::packaged_task<Result()>>([&job, i] { return job(i); });
        results.push_back(task->get_future());
        pool.Submit([task] { (*task)(); });
      }
      for (std::size_t i = 0; i < count; ++i) {
        Result result = results[i].get();
        done(i, result);
      }
    }
  }
};

}  // namespace Pack
