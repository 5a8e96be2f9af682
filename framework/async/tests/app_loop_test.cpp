/*
 * Drives the static AppLoop by hand and compares what its callbacks recorded with the expected
 * order. Callbacks for the update, late update and fixed passes append to a list or raise a
 * counter, then a test invokes a pass directly instead of waiting for frames. The last test
 * submits operations and steps the pipeline, checking the operations' journal and the completion
 * callbacks separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "framework/async/app_loop.h"
#include "probe_op.h"

using Framework::AppCallback;
using Framework::AppLoop;

namespace {

// Callbacks capture the fixture to reach `calls`, while AppLoop's registrations are static and
// outlive a test. The reset in TearDown drops them before the fixture is destroyed; the one in
// SetUp gives a known start.
class AppLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLoop::Reset(); }
  void TearDown() override { AppLoop::Reset(); }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(AppLoopTest, ChangesDuringAPassTakeEffectInTheNextPass) {
  AppCallback added([this] { calls.push_back("added"); });
  AppCallback self;
  // Declared first and assigned here, so that the lambda can refer to the very delegate it has to
  // unregister.
  self = AppCallback([this, &self, &added] {
    calls.push_back("self");
    AppLoop::UnRegisterUpdate(self);
    AppLoop::RegisterUpdate(added);
  });
  AppLoop::RegisterUpdate(self);
  AppLoop::RegisterUpdate([this] { calls.push_back("other"); });

  AppLoop::InvokeUpdates();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
  calls.clear();
  AppLoop::InvokeUpdates();
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "added"}));
}

TEST_F(AppLoopTest, APassRunsTheRegistryAsItBeganWhateverItsCallbacksDo) {
  AppCallback later([this] { calls.push_back("later"); });
  AppCallback briefly([this] { calls.push_back("briefly"); });
  AppLoop::RegisterUpdate([this, &later, &briefly] {
    calls.push_back("first");
    AppLoop::UnRegisterUpdate(later);  // still runs in this pass
    AppLoop::RegisterUpdate(briefly);  // added and removed again before it could run
    AppLoop::UnRegisterUpdate(briefly);
  });
  AppLoop::RegisterUpdate(later);
  AppLoop::RegisterUpdate([this] {
    calls.push_back("resets");
    AppLoop::Reset();  // the rest of this pass still runs
  });
  AppLoop::RegisterUpdate([this] { calls.push_back("last"); });

  AppLoop::InvokeUpdates();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later", "resets", "last"}));
  EXPECT_EQ(AppLoop::UpdateCount(), 0u);
  calls.clear();
  AppLoop::InvokeUpdates();
  EXPECT_TRUE(calls.empty());
}

TEST_F(AppLoopTest, APassStartedFromACallbackRunsTheWholeRegistry) {
  int nested = 0;
  AppLoop::RegisterLateUpdate([this, &nested] {
    calls.push_back("outer");
    // The counter lets only the first outer call start another pass; otherwise the passes would
    // nest without end. The inner pass records "outer", "second", then the outer one resumes with
    // its own "second".
    if (nested++ == 0) AppLoop::InvokeLateUpdates();
  });
  AppLoop::RegisterLateUpdate([this] { calls.push_back("second"); });
  AppLoop::InvokeLateUpdates();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "second", "second"}));
}

TEST_F(AppLoopTest, DuplicatesRunOncePerEntryAndUnregisterRemovesOne) {
  int hits = 0;
  AppCallback hit([&hits] { ++hits; });
  AppLoop::RegisterLateUpdate(hit);
  AppLoop::RegisterLateUpdate(hit);
  AppLoop::InvokeLateUpdates();
  EXPECT_EQ(hits, 2);
  // Takes away one of the two equal entries, so the next pass adds a single hit: 2 + 1 = 3.
  AppLoop::UnRegisterLateUpdate(hit);
  AppLoop::UnRegisterLateUpdate(AppCallback([] {}));  // not registered: nothing happens
  AppLoop::InvokeLateUpdates();
  EXPECT_EQ(hits, 3);
}

TEST_F(AppLoopTest, FixedPassRunsFixedThenLateFixed) {
  // Registered in the opposite order to the expected one, so registration order cannot make the
  // test pass.
  AppLoop::RegisterLateFixedUpdate([this] { calls.push_back("late fixed"); });
  AppLoop::RegisterFixedUpdate([this] { calls.push_back("fixed"); });
  AppLoop::InvokeFixedUpdates();
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "late fixed"}));
}

TEST_F(AppLoopTest, AFailingCallbackIsLoggedAndThePassGoesOn) {
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  AppLoop::RegisterUpdate([] { throw std::runtime_error("broken callback"); });
  AppLoop::RegisterUpdate([this] { calls.push_back("after"); });
  AppLoop::InvokeUpdates();
  Engine::Console::RemoveSink(capture);
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(capture->Contains("broken callback"));
}

TEST_F(AppLoopTest, OperationsRunOneAfterAnotherInSubmissionOrder) {
  using AsyncTests::ProbeOp;
  ProbeOp::Journal journal;
  auto first = ProbeOp::Create("first", ProbeOp::OnStart::KeepRunning, &journal);
  auto second = ProbeOp::Create("second", ProbeOp::OnStart::Succeed, &journal);
  auto firstRef = AppLoop::ExecuteAsyncOp(first, [this] { calls.push_back("first"); });
  auto secondRef = AppLoop::ExecuteAsyncOp(second, [this] { calls.push_back("second"); });

  for (int frame = 0; frame < 3; ++frame) AppLoop::UpdatePipeline();
  EXPECT_EQ(journal, (ProbeOp::Journal{"execute first"}));
  first->Complete(Engine::Value(), true);
  // In an AsyncOpChannel the frame that finishes `first` also starts `second`, whose OnExecute
  // runs in the following frame, so three frames leave room to spare.
  for (int frame = 0; frame < 3; ++frame) AppLoop::UpdatePipeline();
  EXPECT_EQ(journal, (ProbeOp::Journal{"execute first", "execute second"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // The queue has given back its reference by now, so the returned handle is the last one and its
  // release reaches 0.
  EXPECT_EQ(firstRef.Release(), 0);
  EXPECT_EQ(secondRef.Release(), 0);
}
