/*
 * Carries closures from other threads to the thread that drains them, sorted by numbers drawn from
 * one counter. Expect draws its number early and leaves an entry in mExpected; posting under that
 * ticket or withdrawing it removes the entry and wakes waiters on mPosted. mMutex guards the
 * counter, the task list and the map, but mRunning is used outside the lock, so only one thread
 * may drain and a task must not call Drain.
 */
#include "engine/core/main_thread_queue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/console.h"

namespace Engine {

void MainThreadQueue::Post(Task task) {
  {
    std::lock_guard lock(mMutex);
    mTasks.push_back({mNextOrder++, std::move(task)});
  }
  mPosted.notify_all();
}

MainThreadQueue::Ticket MainThreadQueue::Expect(std::string what) {
  std::lock_guard lock(mMutex);
  const Ticket ticket = mNextOrder++;
  mExpected.emplace(ticket, ExpectedWork{std::move(what), false});
  return ticket;
}

void MainThreadQueue::Post(Ticket ticket, Task task) {
  {
    std::lock_guard lock(mMutex);
    // Under one lock with the push, so no waiter sees the work as neither owed nor queued. A
    // ticket already withdrawn still queues its task.
    mExpected.erase(ticket);
    mTasks.push_back({ticket, std::move(task)});
  }
  mPosted.notify_all();
}

void MainThreadQueue::Withdraw(Ticket ticket) {
  {
    std::lock_guard lock(mMutex);
    if (mExpected.erase(ticket) == 0) return;
  }
  mPosted.notify_all();
}

std::vector<std::string> MainThreadQueue::AwaitExpected(Clock::time_point deadline) {
  std::unique_lock lock(mMutex);
  const auto settled = [this] {
    // True for an empty map too, so with nothing owed the wait ends at once.
    return std::none_of(mExpected.begin(), mExpected.end(),
                        [](const auto& entry) { return !entry.second.slow; });
  };
  std::vector<std::string> slow;
  // The predicate is tested before the clock matters, so a past deadline still succeeds when all
  // is settled. On time-out the lock is held again for the marking below.
  if (mPosted.wait_until(lock, deadline, settled)) return slow;
  for (auto& [ticket, work] : mExpected) {
    if (work.slow) continue;
    work.slow = true;
    slow.push_back(work.what);
  }
  return slow;
}

std::vector<MainThreadQueue::ExpectedWork> MainThreadQueue::Expected() const {
  std::lock_guard lock(mMutex);
  std::vector<ExpectedWork> expected;
  expected.reserve(mExpected.size());
  for (const auto& [ticket, work] : mExpected) expected.push_back(work);
  return expected;
}

std::size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(mMutex);
    if (mTasks.empty()) return 0;
    // mRunning is empty here, so mTasks gets its spare capacity. Running unlocked lets a task call
    // Post without deadlock.
    mRunning.swap(mTasks);
  }
  // Tickets can arrive late: a plain post numbered 1 followed by ticket 0 is queued as 1, 0 and
  // runs as 0, 1.
  std::sort(mRunning.begin(), mRunning.end(),
            [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::size_t count = mRunning.size();
  for (Entry& entry : mRunning) {
    try {
      entry.task();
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
