// The main-thread queue with expected completions, and the worker pool that owes them: order of
// delivery, waiting for what is owed, and work that outlasts the wait.
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/worker_pool.h"

namespace {

using Engine::MainThreadQueue;
using Lines = std::vector<std::string>;

// A bound for waits that should settle early; it is reached only when a completion goes missing.
constexpr std::chrono::seconds kPatience{10};

MainThreadQueue::Clock::time_point Later() {
  return MainThreadQueue::Clock::now() + kPatience;
}

class MainThreadQueueTest : public ::testing::Test {
 protected:
  // The text is captured by value because the task outlives this call. `ran` needs no lock, since
  // tasks run only inside Drain on the test's thread.
  MainThreadQueue::Task Note(std::string text) {
    return [this, text] { ran.push_back(text); };
  }

  MainThreadQueue queue;
  Lines ran;
};

TEST_F(MainThreadQueueTest, CompletionsRunInTheOrderTheirWorkWasExpected) {
  const auto first = queue.Expect("first");
  const auto second = queue.Expect("second");
  const auto third = queue.Expect("third");
  // Takes number 3, after tickets 0, 1 and 2, so it runs behind the completions although it is
  // queued before them.
  queue.Post(Note("posted"));
  std::thread([&] {
    queue.Post(third, Note("third"));
    queue.Post(first, Note("first"));
  }).join();
  queue.Drain();
  EXPECT_EQ(ran, (Lines{"first", "third", "posted"}));

  // Ticket 1 is lower than numbers that have already run, but a drain sorts only what is waiting,
  // so an unfinished completion holds nothing back.
  queue.Post(second, Note("second"));
  queue.Drain();
  EXPECT_EQ(ran, (Lines{"first", "third", "posted", "second"}));
}

TEST_F(MainThreadQueueTest, AwaitingReturnsOnceEveryOwedCompletionIsPostedOrWithdrawn) {
  const auto posted = queue.Expect("decode hero.png");
  const auto withdrawn = queue.Expect("web request GET http://127.0.0.1/x");
  ASSERT_EQ(queue.Expected().size(), 2u);
  EXPECT_EQ(queue.Expected().front().what, "decode hero.png");
  // The thread may finish before or after the wait begins. Both orders pass, because AwaitExpected
  // checks the owed entries before it blocks.
  std::thread other([&] {
    queue.Post(posted, Note("decoded"));
    queue.Withdraw(withdrawn);
  });
  EXPECT_TRUE(queue.AwaitExpected(Later()).empty());
  other.join();
  EXPECT_TRUE(queue.Expected().empty());
  // The ticket has left the expected map, so this changes nothing and the queued task still runs.
  queue.Withdraw(posted);  // too late: it came already
  queue.Drain();
  EXPECT_EQ(ran, (Lines{"decoded"}));
}

TEST_F(MainThreadQueueTest, WorkThatOutlastsTheWaitIsNamedOnceAndNotAwaitedAgain) {
  const auto slow = queue.Expect("open bundle big.bundle");
  // A deadline of now times out without a real wait, which marks the work slow at once.
  EXPECT_EQ(queue.AwaitExpected(MainThreadQueue::Clock::now()), (Lines{"open bundle big.bundle"}));
  EXPECT_TRUE(queue.Expected().front().slow);
  // Returns at once: only slow work is owed.
  EXPECT_TRUE(queue.AwaitExpected(Later()).empty());

  const auto fresh = queue.Expect("open bundle small.bundle");
  // Both completions are owed here, but the first is already slow, so only the new name comes
  // back.
  EXPECT_EQ(queue.AwaitExpected(MainThreadQueue::Clock::now()),
            (Lines{"open bundle small.bundle"}));
  // Posted in reverse of their tickets to show that slow work is still delivered, and in its
  // original place.
  queue.Post(fresh, Note("small"));
  queue.Post(slow, Note("big"));
  EXPECT_TRUE(queue.Expected().empty());
  queue.Drain();
  EXPECT_EQ(ran, (Lines{"big", "small"}));
}

TEST_F(MainThreadQueueTest, PoolWorkOwesItsCompletionFromSubmissionOn) {
  auto log = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(log);
  {
    Engine::WorkerPool pool(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // This job cannot finish before `release` is set, so its completion is surely still owed when
    // the front entry is checked below, even if the later jobs are done.
    pool.Submit(queue, "held", [this, released] {
      released.wait();
      return Note("held");
    });
    pool.Submit(queue, "quick", [this] { return Note("quick"); });
    // A job that throws yields no task to run, yet its ticket must still be settled, or the wait
    // below would last until its deadline.
    pool.Submit(queue, "broken",
                []() -> MainThreadQueue::Task { throw std::runtime_error("no such entry"); });
    EXPECT_EQ(queue.Expected().front().what, "held");
    release.set_value();
    EXPECT_TRUE(queue.AwaitExpected(Later()).empty());
  }
  queue.Drain();
  EXPECT_EQ(ran, (Lines{"held", "quick"}));
  // Detached before the check so that the sink does not stay registered for later tests; `log`
  // keeps the captured lines readable.
  Engine::Console::RemoveSink(log);
  EXPECT_TRUE(log->Contains("worker job failed: no such entry"));
}

}  // namespace
