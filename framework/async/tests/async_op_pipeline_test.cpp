/*
 * Pushes probe operations into pipelines of various widths and advances them frame by frame, to
 * pin down where operations are queued, when they start, when callbacks run and when references
 * are given back. Tests with one channel show strict order; those with several show round-robin
 * placement and dependencies that run side by side. An operation set to KeepRunning stays
 * executing until the test completes it by hand, which fixes the frame in which things happen. The
 * progress tests open a batch, push, close it and then poll, as the pipeline's callers must.
 */
#include "framework/async/async_op_pipeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/async/async_op_dummy.h"
#include "framework/core/framework_exception.h"
#include "probe_op.h"

using AsyncTests::ProbeOp;
using Framework::AsyncOpChannel;
using Framework::AsyncOpPipeline;
using Framework::AsyncOpRef;
using Framework::EAsyncOpStatus;
using OnStart = ProbeOp::OnStart;

namespace {

using Ops = std::vector<std::shared_ptr<ProbeOp>>;

Ops MakeOps(int count, OnStart onStart) {
  Ops ops;
  for (int i = 0; i < count; ++i) ops.push_back(ProbeOp::Create("op" + std::to_string(i), onStart));
  return ops;
}

// Returns null for an idle channel; the pointer serves for comparison and owns nothing.
const Framework::AsyncOpBase* Executing(const AsyncOpPipeline& pipeline, int channel) {
  return pipeline.Channel(channel).ExecutingOp().OpRef().Op().get();
}

}  // namespace

TEST(AsyncOpPipeline, SpreadsPushesOverItsChannelsInTurn) {
  AsyncOpPipeline pipeline(16);
  Ops ops = MakeOps(17, OnStart::KeepRunning);
  for (const auto& op : ops) pipeline.PushOp(op);
  // 17 pushes over 16 channels: the last one has index 16 % 16 = 0 and joins the first.
  EXPECT_EQ(pipeline.Channel(0).OpsCount(), 2);
  for (int channel = 1; channel < 16; ++channel) EXPECT_EQ(pipeline.Channel(channel).OpsCount(), 1);

  pipeline.Update();
  for (int channel = 0; channel < 16; ++channel) {
    EXPECT_EQ(Executing(pipeline, channel), ops[static_cast<std::size_t>(channel)].get());
  }
  // OpsCount leaves out the operation that is running, so it drops from 2 to 1.
  EXPECT_EQ(pipeline.Channel(0).OpsCount(), 1);  // the seventeenth waits behind the first
  EXPECT_EQ(ops[16]->Status(), EAsyncOpStatus::None);
}

TEST(AsyncOpPipeline, QueuesTheDependencyTreeAheadDepthFirst) {
  AsyncOpPipeline pipeline(16);
  auto first = ProbeOp::Create("first", OnStart::KeepRunning);
  auto second = ProbeOp::Create("second", OnStart::KeepRunning);
  auto op = ProbeOp::Create("op", OnStart::KeepRunning);
  op->AddDependent(first);
  op->AddDependent(second);
  // Takes channels 0 to 2: both dependencies in list order, then `op`. The next push carries on at
  // channel 3.
  pipeline.PushOp(op);

  auto leaf = ProbeOp::Create("leaf", OnStart::KeepRunning);
  auto middle = ProbeOp::Create("middle", OnStart::KeepRunning);
  auto top = ProbeOp::Create("top", OnStart::KeepRunning);
  middle->AddDependent(leaf);
  top->AddDependent(middle);
  pipeline.PushOp(top);

  pipeline.Update();
  const Framework::AsyncOpBase* expected[] = {first.get(), second.get(), op.get(),
                                              leaf.get(),  middle.get(), top.get()};
  for (int channel = 0; channel < 6; ++channel) {
    EXPECT_EQ(Executing(pipeline, channel), expected[channel]) << channel;
  }
  EXPECT_FALSE(pipeline.Channel(6).ExecutingOp().Valid());
  EXPECT_EQ(first->RefCount(), 2);  // op's dependency list and its own queue node
}

TEST(AsyncOpPipeline, DependentWaitsInItsChannelWhileItsDependenciesRunInOthers) {
  AsyncOpPipeline pipeline(16);
  auto bundle = ProbeOp::Create("bundle", OnStart::KeepRunning);
  auto asset = ProbeOp::Create("asset");
  asset->AddDependent(bundle);
  int called = 0;
  // Queues `bundle` in channel 0 and `asset` in channel 1.
  pipeline.PushOp(asset, [&called] { ++called; });

  pipeline.Update();
  pipeline.Update();
  EXPECT_EQ(asset->executeCalls, 0);
  bundle->Complete("bundle", true);
  pipeline.Update();
  EXPECT_EQ(asset->executeCalls, 1);
  EXPECT_EQ(called, 1);
  // Nothing else held them: the queue's references were the last.
  EXPECT_EQ(asset->destroyCalls, 1);
  // Its own node released it first, but the list of `asset` held it until `asset` was destroyed
  // too.
  EXPECT_EQ(bundle->destroyCalls, 1);
}

TEST(AsyncOpPipeline, OneChannelRunsInOrderAndCallsBackOnlyOnSuccess) {
  AsyncOpPipeline pipeline(1);
  auto a = ProbeOp::Create("a", OnStart::KeepRunning);
  auto b = ProbeOp::Create("b");
  std::vector<std::string> calls;
  pipeline.PushOp(a, [&calls] { calls.push_back("a"); });
  pipeline.PushOp(b, [&calls] { calls.push_back("b"); });

  pipeline.Update();
  pipeline.Update();
  EXPECT_EQ(b->Status(), EAsyncOpStatus::None);
  // Ends `a` as a failure, which frees the channel but must not run its callback.
  a->Complete(nullptr, false);
  pipeline.Update();  // a ends; b is started but gets its first update next frame
  EXPECT_EQ(b->Status(), EAsyncOpStatus::Executing);
  EXPECT_EQ(b->executeCalls, 0);
  pipeline.Update();
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST(AsyncOpPipeline, ChannelFinishesAtMostOneOperationPerFrame) {
  AsyncOpPipeline pipeline(1);
  int called = 0;
  for (const auto& op : MakeOps(3, OnStart::Succeed)) pipeline.PushOp(op, [&called] { ++called; });
  // Three successful operations need three frames, although each could finish at once.
  for (int frame = 1; frame <= 3; ++frame) {
    pipeline.Update();
    EXPECT_EQ(called, frame);  // the first is called back in the frame in which it started
  }
}

TEST(AsyncOpPipeline, QueueHoldsAReferenceUntilCompletion) {
  AsyncOpPipeline pipeline(1);
  auto op = ProbeOp::Create("op", OnStart::KeepRunning);
  AsyncOpRef handle(op);
  bool sawSuccess = false;
  // The callback runs before the node gives back its reference, so it must still find the
  // operation undestroyed.
  pipeline.PushOp(op, [&] { sawSuccess = op->Succeeded() && op->destroyCalls == 0; });
  EXPECT_EQ(op->RefCount(), 2);
  pipeline.Update();

  // Released before the end: the load still completes and calls back, then is destroyed.
  EXPECT_EQ(handle.Release(), 1);
  op->Complete("done", true);
  pipeline.Update();
  EXPECT_TRUE(sawSuccess);
  EXPECT_EQ(op->destroyCalls, 1);
}

TEST(AsyncOpPipeline, SharedDependencyRunsOnceAcrossChannels) {
  AsyncOpPipeline pipeline(16);
  auto shared = ProbeOp::Create("shared", OnStart::KeepRunning);
  auto x = ProbeOp::Create("x");
  auto y = ProbeOp::Create("y");
  x->AddDependent(shared);
  y->AddDependent(shared);
  int called = 0;
  pipeline.PushOp(x, [&called] { ++called; });
  pipeline.PushOp(y, [&called] { ++called; });  // shared is queued in channels 0 and 2

  // Four references hold `shared` now: two nodes and the lists of `x` and `y`.
  pipeline.Update();
  shared->Complete(nullptr, true);
  pipeline.Update();
  EXPECT_EQ(called, 2);
  // The second node finds it already executing, and Execute then changes nothing.
  EXPECT_EQ(shared->executeCalls, 1);
  // The four references are given back one by one, and just the last one destroys.
  EXPECT_EQ(shared->destroyCalls, 1);
}

TEST(AsyncOpPipeline, OperationAlreadyDoneFinishesAtOnceAndCallsBackOnlyIfItSucceeded) {
  AsyncOpPipeline pipeline(2);
  auto succeeded = ProbeOp::Create();
  auto failed = ProbeOp::Create();
  // Without these references the queue's own would be the last, and finishing would destroy the
  // operations and clear the cached result.
  AsyncOpRef keepSucceeded(succeeded), keepFailed(failed);
  succeeded->Complete("cached", true);
  failed->Complete(nullptr, false);
  std::vector<std::string> calls;
  pipeline.PushOp(succeeded, [&calls] { calls.push_back("succeeded"); });
  pipeline.PushOp(failed, [&calls] { calls.push_back("failed"); });
  pipeline.Update();
  EXPECT_EQ(calls, std::vector<std::string>{"succeeded"});
  EXPECT_EQ(succeeded->executeCalls + failed->executeCalls, 0);
  EXPECT_EQ(keepSucceeded.Result(), Engine::Value("cached"));
  keepSucceeded.Release();
  keepFailed.Release();
}

TEST(AsyncOpPipeline, UsageErrorsThrowWithFixedMessagesAndKeepWhatWasQueued) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Framework::AsyncOpBase>()> make;
    const char* message;
    int queuedBefore;  // dependencies pushed before the error was found
  };
  const Case cases[] = {
      {"null", [] { return nullptr; }, "AsyncOpPipeline.PushOp: the operation is null", 0},
      {"empty dependency",
       [] {
         auto op = ProbeOp::Create();
         // This one is valid and gets queued before the walk meets the empty handle behind it.
         op->AddDependent(ProbeOp::Create());
         op->AddDependent(nullptr);
         return op;
       },
       "AsyncOpPipeline.PushOp: the operation has an empty dependency handle", 1},
      {"self dependency",
       [] {
         auto op = ProbeOp::Create();
         op->AddDependent(op);
         return op;
       },
       "AsyncOpPipeline.PushOp: the operation depends on itself through its dependencies", 0},
      {"cycle",
       [] {
         auto op = ProbeOp::Create();
         auto middle = ProbeOp::Create();
         op->AddDependent(middle);
         // Closes the circle op, middle, op. An operation is queued after its dependencies, so
         // nothing is in a channel yet when the walk meets `op` again.
         middle->AddDependent(op);
         return op;
       },
       "AsyncOpPipeline.PushOp: the operation depends on itself through its dependencies", 0},
  };
  for (const Case& c : cases) {
    AsyncOpPipeline pipeline(4);
    auto op = c.make();
    try {
      pipeline.PushOp(op);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const Framework::FrameworkException& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    int queued = 0;
    for (int channel = 0; channel < 4; ++channel) queued += pipeline.Channel(channel).OpsCount();
    EXPECT_EQ(queued, c.queuedBefore) << c.name;
    // Does nothing to an operation whose count is 0. For a cycle it destroys `op`, which empties
    // the lists that keep the operations alive.
    if (op) op->Release();  // gives back the reference that a cycle holds on itself
  }
}

TEST(AsyncOpPipeline, BadChannelCountOrIndexIsAUsageError) {
  EXPECT_THROW(AsyncOpPipeline(0), Framework::FrameworkException);
  EXPECT_THROW(AsyncOpPipeline(-1), Framework::FrameworkException);
  AsyncOpPipeline pipeline(2);
  // With two channels the valid indexes are 0 and 1.
  EXPECT_THROW(pipeline.Channel(2), Framework::FrameworkException);
}

TEST(AsyncOpChannel, IgnoresANullOperation) {
  // Built with index 3 on its own, without a pipeline, whose PushOp would throw for null before
  // reaching a channel.
  AsyncOpChannel channel(3);
  int called = 0;
  channel.PushOp(nullptr, [&called] { ++called; });
  channel.Update();
  EXPECT_EQ(channel.OpsCount(), 0);
  EXPECT_EQ(channel.Index(), 3);
  EXPECT_EQ(called, 0);
}

TEST(AsyncOpPipeline, ThrowingCallbackReleasesItsOperationAndTheQueueGoesOn) {
  AsyncOpPipeline pipeline(1);
  auto a = ProbeOp::Create("a");
  auto b = ProbeOp::Create("b");
  pipeline.PushOp(a, [] { throw std::runtime_error("callback failed"); });
  int called = 0;
  pipeline.PushOp(b, [&called] { ++called; });

  // The exception leaves Update, but the node has been emptied and its reference released on the
  // way out.
  EXPECT_THROW(pipeline.Update(), std::runtime_error);
  EXPECT_EQ(a->destroyCalls, 1);
  pipeline.Update();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(b->destroyCalls, 1);
}

TEST(AsyncOpPipeline, CallbackThatAdvancesItsOwnPipelineKeepsTheCountsRight) {
  AsyncOpPipeline pipeline(1);
  auto a = ProbeOp::Create("a");
  auto b = ProbeOp::Create("b");
  int calledA = 0, calledB = 0;
  pipeline.PushOp(a, [&] {
    ++calledA;
    // Re-enters the channel whose update is running. The node of `a` was emptied before this call,
    // so the inner update cannot complete `a` again.
    pipeline.Update();
  });
  pipeline.PushOp(b, [&calledB] { ++calledB; });
  pipeline.Update();
  pipeline.Update();
  EXPECT_EQ(calledA, 1);
  EXPECT_EQ(calledB, 1);
  EXPECT_EQ(a->destroyCalls, 1);
  EXPECT_EQ(b->destroyCalls, 1);
  EXPECT_EQ(b->RefCount(), 0);
}

TEST(AsyncOpPipelineProgress, OperationsQueuedBeforeTheBatchCountBelowZero) {
  AsyncOpPipeline pipeline(1);
  // Stays ahead of the batch in the same channel and is not one of its operations.
  auto earlier = ProbeOp::Create("earlier", OnStart::KeepRunning);
  pipeline.PushOp(earlier);
  pipeline.StartRecordProgress(0.2f, 0.6f);
  Ops batch = MakeOps(2, OnStart::KeepRunning);
  for (const auto& op : batch) pipeline.PushOp(op);
  pipeline.EndRecordProgress();
  const AsyncOpChannel& channel = pipeline.Channel(0);
  EXPECT_EQ(channel.RecordProgressOpCount(), 2);

  EXPECT_TRUE(pipeline.UpdateProgress());  // first reading of the batch
  EXPECT_EQ(pipeline.Progress(), 0.0f);
  pipeline.Update();
  // Progress made before the batch's first operation starts is held at 0.
  earlier->progress = 0.9f;
  EXPECT_EQ(channel.Progress(), 0.0f);
  EXPECT_FALSE(pipeline.UpdateProgress());

  earlier->Complete(nullptr, true);
  pipeline.Update();  // the batch's first operation starts
  pipeline.Update();
  batch[0]->progress = 0.5f;
  EXPECT_TRUE(pipeline.UpdateProgress());
  // One of two operations is half done: 0.5 / 2 = 0.25.
  EXPECT_FLOAT_EQ(pipeline.Progress(), 0.25f);
  // 0.2 + (0.6 - 0.2) * 0.25 = 0.3.
  EXPECT_FLOAT_EQ(pipeline.ScaledProgress(), 0.3f);
  EXPECT_FALSE(channel.ProgressCompleted());

  batch[0]->Complete(nullptr, true);
  pipeline.Update();  // the last one runs with nothing behind it: the channel reads 1
  EXPECT_TRUE(channel.ProgressCompleted());
  EXPECT_TRUE(pipeline.UpdateProgress());
  EXPECT_EQ(pipeline.Progress(), 1.0f);
  EXPECT_FLOAT_EQ(pipeline.ScaledProgress(), 0.6f);
  // After completion it stays silent until the next StartRecordProgress.
  EXPECT_FALSE(pipeline.UpdateProgress());
}

TEST(AsyncOpPipelineProgress, ReportsOnlyVisibleChangesAndCompletion) {
  // Two thousand operations in one channel, so that the readings land on exact fractions.
  AsyncOpPipeline pipeline(1);
  Ops batch = MakeOps(2000, OnStart::Succeed);
  // 1000 operations lie ahead of this one, so it starts at 1000 / 2000 = 0.5.
  auto halfway = batch[1000];
  // The last but one: the very last reads as 1 as soon as it runs, so it could not show the
  // threshold at work.
  auto last = batch[1998];
  halfway->onStart = OnStart::KeepRunning;
  last->onStart = OnStart::KeepRunning;
  pipeline.StartRecordProgress(0.0f, 0.8f);
  for (const auto& op : batch) pipeline.PushOp(op);
  pipeline.EndRecordProgress();
  while (halfway->executeCalls == 0) pipeline.Update();

  EXPECT_TRUE(pipeline.UpdateProgress());
  EXPECT_FLOAT_EQ(pipeline.Progress(), 0.5f);
  halfway->progress = 0.8f;  // 0.5004 overall
  // (1000 + 0.8) / 2000 = 0.5004, a change of 0.0004 and below the step of 0.001; Progress is
  // updated all the same.
  EXPECT_FALSE(pipeline.UpdateProgress());
  EXPECT_FLOAT_EQ(pipeline.Progress(), 0.5004f);

  halfway->Complete(nullptr, true);
  while (last->executeCalls == 0) pipeline.Update();
  last->progress = 1.0f;  // 0.9995 overall
  // (1998 + 1) / 2000 = 0.9995 exceeds 0.999, so both values snap to their ends before the batch
  // is really over.
  EXPECT_TRUE(pipeline.UpdateProgress());
  EXPECT_EQ(pipeline.Progress(), 1.0f);
  EXPECT_EQ(pipeline.ScaledProgress(), 0.8f);
  EXPECT_FALSE(pipeline.UpdateProgress());
}

TEST(AsyncOpPipelineProgress, AveragesOnlyRecordedChannels) {
  AsyncOpPipeline pipeline(16);
  EXPECT_FALSE(pipeline.UpdateProgress());  // nothing recorded yet
  pipeline.StartRecordProgress(0.0f, 1.0f);
  Ops batch = MakeOps(2, OnStart::KeepRunning);
  for (const auto& op : batch) pipeline.PushOp(op);
  // Until EndRecordProgress the channels report no recorded operations, so there is nothing to
  // average.
  EXPECT_FALSE(pipeline.UpdateProgress());  // the batch is not closed
  EXPECT_EQ(pipeline.Progress(), 0.0f);
  pipeline.EndRecordProgress();

  EXPECT_TRUE(pipeline.UpdateProgress());
  EXPECT_EQ(pipeline.Progress(), 0.0f);  // the fourteen idle channels would read 1
  pipeline.Update();
  EXPECT_TRUE(pipeline.UpdateProgress());
  // Each recorded channel runs its only operation with nothing behind it and reads 1: (1 + 1) / 2
  // = 1.
  EXPECT_EQ(pipeline.Progress(), 1.0f);
}

TEST(AsyncOpPipelineProgress, ScalesIntoTheRecordedRange) {
  AsyncOpPipeline pipeline(1);
  pipeline.StartRecordProgress(0.25f, 0.75f);
  // 0.25 + 0.5 * p, taken from the range alone; no operation has been pushed.
  EXPECT_FLOAT_EQ(pipeline.GetScaledProgress(0.0f), 0.25f);
  EXPECT_FLOAT_EQ(pipeline.GetScaledProgress(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(pipeline.GetScaledProgress(1.0f), 0.75f);
}
