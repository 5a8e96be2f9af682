/*
 * Checks the manager by making requests through handles, running frames and comparing the journal
 * that the probes leave. Start, Stop and Release leave a request that a later pass carries out, so
 * a test calls Frame before it looks for the effect. The tests follow an action from start and
 * completion to release, the cache and reuse, and then cover disabling the manager and tearing it
 * down.
 */
#include "framework/action/action_manager.h"

#include <gmock/gmock.h>

#include <functional>

#include "action_fixture.h"
#include "allocation_count.h"
#include "framework/action/action_dummy.h"
#include "framework/action/action_sequence.h"
#include "framework/action/action_wait.h"
#include "framework/core/framework_exception.h"

namespace ActionTest {
namespace {

using Framework::ActionHandle;
using Framework::EActionStatus;
using Framework::EActionUpdatePhase;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class ActionManagerTest : public ActionFixture {};

struct RequestCase {
  const char* name;
  // Runs before the frame, with the probe "a" created (and started and advanced once when
  // `running` is set).
  bool running;
  // Takes the handle by reference, because Release empties the handle it is called on.
  std::function<void(ActionHandle&)> requests;
  std::vector<std::string> journal;  // of that frame
  EActionStatus status;
};

// Each case makes its requests between two frames, so a single pass finds them all pending and
// settles them in its own order, not in the order of the calls.
TEST_F(ActionManagerTest, RequestsWithinOnePassAreStopThenClearThenStart) {
  const RequestCase cases[] = {
      {"created, not started", false, [](ActionHandle&) {}, {}, EActionStatus::None},
      {"start",
       false,
       [](ActionHandle& a) { a.Start(); },
       {"start a", "update a 0.1"},
       EActionStatus::Running},
      {"start then stop on an action not running",
       false,
       [](ActionHandle& a) {
         // The pass handles the stop first and finds nothing running, then the start goes ahead,
         // although Stop was called last.
         a.Start();
         a.Stop();
       },
       {"start a", "update a 0.1"},
       EActionStatus::Running},
      {"stop then start on a running action",
       true,
       [](ActionHandle& a) {
         // The old run ends and a new one begins: the elapsed time reads 0.1 again, where a
         // continued run would show 0.2.
         a.Stop();
         a.Start();
       },
       {"stop a", "start a", "update a 0.1"},
       EActionStatus::Running},
      {"stop on a running action",
       true,
       [](ActionHandle& a) { a.Stop(); },
       {"stop a"},
       EActionStatus::None},
      {"release then start",
       false,
       [](ActionHandle& a) {
         // Release leaves this handle empty, so the Start after it reaches no action.
         a.Release();
         a.Start();
       },
       {"destroy a"},
       EActionStatus::None},
      {"start then release",
       false,
       [](ActionHandle& a) {
         // Both handles lead to the same action, so both requests are pending on it. The clear
         // comes before the start, and the probe is destroyed without having started.
         ActionHandle copy = a;
         a.Start();
         copy.Release();
       },
       {"destroy a"},
       EActionStatus::None},
      {"release of a running action",
       true,
       [](ActionHandle& a) { ActionHandle(a).Release(); },
       {"destroy a"},
       EActionStatus::None},
  };
  for (const RequestCase& test : cases) {
    // With 100 advances the probe cannot finish by itself during a case.
    ActionHandle a = Probe("a", 100);
    // Kept apart from the handle, which a case may empty, so that the status can still be read.
    auto action = a.Action();
    if (test.running) {
      a.Start();
      Frame(0.1);
    }
    Journal().clear();
    test.requests(a);
    Frame(0.1);
    EXPECT_THAT(Journal(), ElementsAreArray(test.journal)) << test.name;
    EXPECT_EQ(action->Status, test.status) << test.name;
    // Uses a new handle because the case may have emptied its own. The frame after it carries out
    // the release before the next case creates its probe.
    ActionHandle(action, nullptr).Release();
    Frame(0.1);
  }
}

TEST_F(ActionManagerTest, ANewActionWaitsForTheNextPassOfItsPhase) {
  ActionHandle later;
  // The callback runs inside the first frame's pass and creates the second probe there. If that
  // probe joined the running pass, "start later" would already be in the first journal.
  ActionHandle first = Probe("first", 1, EActionStatus::Success, [&] {
    later = Probe("later");
    later.Start();
  });
  first.Start();
  Frame(0.1);
  EXPECT_THAT(Journal(), ElementsAre("start first", "update first 0.1"));
  Journal().clear();
  Frame(0.1);
  EXPECT_THAT(Journal(), ElementsAre("start later", "update later 0.1"));
}

TEST_F(ActionManagerTest, AFailedStartGivesFailureWithoutTheCompletionCallback) {
  int completions = 0;
  ActionHandle a = Probe("a", 1, EActionStatus::Success, [&] { ++completions; });
  // A false OnStart ends the run at once: the journal gets neither an update nor a stop.
  a.GetArgs<ProbeAction::Args>()->StartResult = false;
  a.Start();
  Frame(0.1);
  EXPECT_TRUE(a.Failure());
  EXPECT_EQ(completions, 0);
  EXPECT_THAT(Journal(), ElementsAre("start a"));
}

TEST_F(ActionManagerTest, AdvancesAddAtLeastAMillisecondAndDoneActionsRestOrRestart) {
  int completions = 0;
  ActionHandle a = Probe("a", 2, EActionStatus::Success, [&] { ++completions; });
  a.Start();
  // A frame of no length still advances the action by 0.001 s, so the next one reads 0.001 + 0.25
  // = 0.251.
  Frame(0.0);
  Frame(0.25);
  EXPECT_THAT(Journal(), ElementsAre("start a", "update a 0.001", "update a 0.251"));
  EXPECT_TRUE(a.Success());
  EXPECT_EQ(completions, 1);
  Journal().clear();
  Frame(0.25);
  EXPECT_THAT(Journal(), IsEmpty()) << "a done action is not advanced";
  // Restarting resets both the elapsed time and the probe's count, so it reads 0.25 and 0.5 and
  // completes a second time.
  a.Start();
  Frame(0.25);
  Frame(0.25);
  EXPECT_THAT(Journal(), ElementsAre("start a", "update a 0.25", "update a 0.5"));
  EXPECT_EQ(completions, 2);
}

TEST_F(ActionManagerTest, RecycledActionsAreReusedLastInFirstOutWithoutAllocating) {
  ActionHandle a = Probe("a");
  ActionHandle copy = a;
  // Kept to recognise the same object when the cache hands it out again.
  auto recycled = a.Action();
  a.Release();
  EXPECT_FALSE(a.Valid());
  EXPECT_TRUE(copy.Valid()) << "an earlier copy keeps its fields";
  Frame(0.1);
  EXPECT_EQ(manager.CachedCount(ProbeAction::StaticType()), 1u);
  EXPECT_EQ(recycled->GetArgs<ProbeAction::Args>()->Name, "") << "args cleared, not replaced";

  // One probe is in the cache: "b" takes it and "c" has to be constructed, so the count rises by
  // exactly one.
  const int constructed = ProbeAction::sConstructed;
  ActionHandle reused = Probe("b");
  ActionHandle fresh = Probe("c");
  EXPECT_EQ(reused.Action(), recycled);
  EXPECT_NE(fresh.Action(), recycled);
  EXPECT_EQ(ProbeAction::sConstructed, constructed + 1);

  // Once the manager has seen each class, creating, running and recycling allocate nothing.
  reused.Release();
  fresh.Release();
  std::uint64_t before = 0;
  for (int round = 0; round < 10; ++round) {
    // Round 0 may allocate while the caches fill. Counting starts with round 1, so nine full
    // rounds must add nothing.
    if (round == 1) before = AllocationCount();
    ActionHandle sequence = manager.CreateAction<Framework::ActionSequence>(agent);
    ActionHandle wait = manager.CreateAction<Framework::ActionWait>(agent);
    // A wait of 0.15 s is not over at 0.1 but is at 0.2, so the four frames below leave time for
    // the dummy that follows it.
    wait.GetArgs<Framework::ActionWait::Args>()->Duration = 0.15f;
    sequence.AddSubAction(wait);
    sequence.AddSubAction(manager.CreateAction<Framework::ActionDummy>(agent));
    sequence.Start();
    for (int frame = 0; frame < 4; ++frame) Frame(0.1);
    EXPECT_TRUE(sequence.Success());
    // Releasing the sequence takes its sub-actions along; the next frame puts them in the cache
    // for the following round.
    sequence.Release();
    Frame(0.1);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
}

TEST_F(ActionManagerTest, AutoReleasedActionsAreRecycledAfterTheirCompletion) {
  int completions = 0;
  // The second argument asks for auto-release, so no handle calls Release here. One more frame
  // after the completion gives the manager time to recycle the probe.
  ActionHandle a = manager.CreateAction<ProbeAction>(
      agent, true, Framework::ActionHandle::Callback([&] { ++completions; }));
  a.Start();
  Frame(0.1);
  EXPECT_EQ(completions, 1);
  Frame(0.1);
  EXPECT_EQ(manager.CachedCount(ProbeAction::StaticType()), 1u);
}

TEST_F(ActionManagerTest, ReleasingACompositeRecyclesItAndEachSubActionOnce) {
  ActionHandle sequence = manager.CreateAction<Framework::ActionSequence>(agent);
  // This one is still running when the sequence is released, while the second has not had its
  // turn; both must come back.
  ActionHandle first = Probe("first", 100);
  ActionHandle second = Probe("second");
  EXPECT_TRUE(sequence.AddSubAction(first));
  EXPECT_TRUE(sequence.AddSubAction(second));
  EXPECT_FALSE(first.AddSubAction(second)) << "not a composite";
  EXPECT_EQ(sequence.GetSubAction(1), second.Action());
  EXPECT_EQ(sequence.GetSubAction(2), nullptr);
  sequence.Start();
  Frame(0.1);
  sequence.Release();
  Frame(0.1);
  // A second recycling of the same action would have time to show in the counts below.
  Frame(0.1);
  EXPECT_EQ(manager.CachedCount(Framework::ActionSequence::StaticType()), 1u);
  EXPECT_EQ(manager.CachedCount(ProbeAction::StaticType()), 2u);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "destroy first"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "destroy second"), 1);
  EXPECT_THAT(manager.RunningActions(EActionUpdatePhase::Update), IsEmpty());
}

TEST_F(ActionManagerTest, NullHandlesDoNothingAndReportFalse) {
  ActionHandle null = ActionHandle::Null;
  EXPECT_FALSE(null.Valid());
  EXPECT_FALSE(null.Start());
  null.Stop();
  null.Release();
  EXPECT_FALSE(null.Running() || null.Done() || null.Success() || null.Failure());
  EXPECT_EQ(null.GetArgs<ProbeAction::Args>(), nullptr);
  EXPECT_EQ(null.GetSubAction(0), nullptr);
  // The probe is a real action, so the false comes from the null handle.
  EXPECT_FALSE(null.AddSubAction(Probe("a")));
}

TEST_F(ActionManagerTest, TearDownHappensAtTheEndOfTheNextLatePass) {
  ActionHandle a = Probe("a", 100);
  a.Start();
  Frame(0.1);
  // Destroy only marks the manager. It stays enabled, and the next frame's update pass still
  // advances the probe to 0.2 before the late pass destroys it.
  manager.Destroy();
  EXPECT_TRUE(manager.IsEnabled());
  Frame(0.1);
  EXPECT_FALSE(manager.IsEnabled());
  EXPECT_FALSE(manager.WillDestroy());
  EXPECT_THAT(Journal(), ElementsAre("start a", "update a 0.1", "update a 0.2", "destroy a"));
  // The probe is destroyed without ending up in the cache.
  EXPECT_EQ(manager.CachedCount(ProbeAction::StaticType()), 0u);
  EXPECT_THAT(manager.RunningActions(EActionUpdatePhase::Update), IsEmpty());
  Journal().clear();
  Frame(0.1);
  EXPECT_THAT(Journal(), IsEmpty());
  // The same manager object can be set up again after its tear-down.
  EXPECT_TRUE(manager.Init());
  EXPECT_TRUE(manager.IsEnabled());
}

TEST_F(ActionManagerTest, ADisabledManagerFreezesItsActions) {
  ActionHandle a = Probe("a", 100);
  a.Start();
  Frame(0.1);
  manager.Enable(false);
  Frame(0.1);
  manager.Enable(true);
  Frame(0.1);
  // The frame spent disabled leaves no trace: the time goes from 0.1 to 0.2, not to 0.3.
  EXPECT_THAT(Journal(), ElementsAre("start a", "update a 0.1", "update a 0.2"));
}

TEST_F(ActionManagerTest, OnlyConcreteActionClassesAreCreated) {
  // The first type is the general action class, not a concrete one; the second can be constructed
  // but is no action. Both are refused with an exception, not a null handle.
  EXPECT_THROW(manager.CreateAction(Framework::ActionBase::StaticType(), agent, false),
               Framework::FrameworkException);
  EXPECT_THROW(manager.CreateAction(ProbeAction::Args::StaticType(), agent, false),
               Framework::FrameworkException);
}

}  // namespace
}  // namespace ActionTest
