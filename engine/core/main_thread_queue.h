#pragma once
// Work that other threads hand to the main thread. Tasks are queued under a lock and run by
// Drain, which the frame loop calls at the start of each frame, so completions "arrive between
// frames". Tasks posted while a drain runs wait for the next one.
//
// Work that a thread will finish later is expected first: Expect, on the thread that starts the
// work, hands out a ticket, and the completion is posted under it. Every task carries an order
// number (its ticket, or the moment of posting for a plain Post), and a drain runs its tasks by
// that number, so completions come back in the order their work was started, whichever thread
// finishes first. The frame loop's fixed-step mode waits for what is expected (AwaitExpected);
// a completion that outlasts the wait is marked slow and not waited for again.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;
  using Ticket = std::uint64_t;
  using Clock = std::chrono::steady_clock;

  // Expected work as diagnostics show it.
  struct ExpectedWork {
    std::string what;
    bool slow = false;  // has outlasted a wait once
  };

  void Post(Task task);

  // A completion that another thread owes from now on; `what` names the work in diagnostics.
  Ticket Expect(std::string what);
  // Posts the completion owed under `ticket` (any thread), ordered by the ticket.
  void Post(Ticket ticket, Task task);
  // The completion owed under `ticket` will not come (the work was cancelled). Does nothing
  // once it has been posted.
  void Withdraw(Ticket ticket);

  // Blocks until every owed completion that is not slow has been posted, or `deadline` passes.
  // Those still owed then become slow; their names are returned, each only the first time.
  std::vector<std::string> AwaitExpected(Clock::time_point deadline);
  // The completions still owed, in the order they were expected.
  std::vector<ExpectedWork> Expected() const;

  // Runs every task posted before the call, by order number. A task that throws is reported on
  // the console as an error and the rest still run. Returns the number of tasks run.
  std::size_t Drain();

  // Blocks until a task is waiting or the time-out passes; true when one is waiting. For tools
  // and tests that wait on another thread's work without sleeping for a fixed time.
  bool WaitForTask(std::chrono::milliseconds timeout);

  std::size_t Pending() const;

 private:
  struct Entry {
    std::uint64_t order;
    Task task;
  };

  mutable std::mutex mMutex;
  std::condition_variable mPosted;
  std::uint64_t mNextOrder = 0;
  std::vector<Entry> mTasks;
  std::vector<Entry> mRunning;  // kept between drains so that a steady frame does not allocate
  std::map<Ticket, ExpectedWork> mExpected;
};

}  // namespace Engine
