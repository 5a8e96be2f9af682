/*
 * Hands callables from posting threads to the draining thread through two vectors. Post fills
 * mTasks under the mutex. Drain swaps that batch into mRunning and runs it unlocked, so a task may
 * itself call Post.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/core/console.h"

namespace Engine {

void MainThreadQueue::Post(Task task) {
  {
    std::lock_guard lock(mMutex);
    mTasks.push_back(std::move(task));
  }
  mPosted.notify_all();
}

std::size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mMutex);
    if (mTasks.empty()) return 0;
    // mRunning is empty here, so mTasks becomes empty but regains the capacity of an earlier
    // batch.
    mRunning.swap(mTasks);
  }
  std::size_t count = mRunning.size();
  for (Task& task : mRunning) {
    try {
      task();
    } catch (const std::exception& error) {
      Console::LogError(std::string("main-thread task failed: ") + error.what());
    } catch (...) {
      Console::LogError("main-thread task failed with an unknown exception");
    }
  }
  mRunning.clear();
  return count;
}

bool MainThreadQueue::WaitForTask(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mMutex);
  return mPosted.wait_for(lock, timeout, [this] { return !mTasks.empty(); });
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mMutex);
  return mTasks.size();
}

}  // namespace Engine
