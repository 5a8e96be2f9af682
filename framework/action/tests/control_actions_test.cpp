/*
 * Tests the actions that run other actions, call a function or just let time pass. The fixture's
 * helpers create actions through the shared manager and set their arguments; a test then calls
 * Start, steps time with Frame and reads the status, or the journal that the probes write. The
 * manager visits its actions in list order, so the order of creation decides in which frame a
 * start, a success or a stop is seen, and the expected frame numbers depend on it.
 */
#include <gmock/gmock.h>

#include "action_fixture.h"
#include "framework/action/action_composite.h"
#include "framework/action/action_delegate.h"
#include "framework/action/action_dummy.h"
#include "framework/action/action_sequence.h"
#include "framework/action/action_spawn.h"
#include "framework/action/action_wait.h"

namespace ActionTest {
namespace {

using Framework::ActionDelegate;
using Framework::ActionHandle;
using Framework::ActionWait;
using Framework::EActionStatus;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class ControlActionsTest : public ActionFixture {
 protected:
  ActionHandle Wait(float duration) {
    ActionHandle wait = manager.CreateAction<ActionWait>(agent);
    wait.GetArgs<ActionWait::Args>()->Duration = duration;
    return wait;
  }

  ActionHandle Delegate(bool result, int* calls) {
    ActionHandle call = manager.CreateAction<ActionDelegate>(agent);
    // The function keeps the raw pointer to the caller's counter, so that int must outlive the
    // frames in which the action may run.
    call.GetArgs<ActionDelegate::Args>()->Delegate =
        ActionDelegate::Function([result, calls](const Engine::Value&) {
          ++*calls;
          return result;
        });
    return call;
  }

  // The parts are arguments, so they are created before the composite and stand ahead of it in the
  // manager's list. The composite thus sees a part succeed in the same frame, while its request to
  // start the next part takes effect one frame later.
  template <class Composite>
  ActionHandle Composite_(std::initializer_list<ActionHandle> parts) {
    ActionHandle composite = manager.CreateAction<Composite>(agent);
    for (const ActionHandle& part : parts) composite.AddSubAction(part);
    return composite;
  }

  // Frames of `step` until the action is done; the number of frames, or -1 after `limit`.
  int FramesUntilDone(const ActionHandle& action, double step, int limit = 100) {
    // Done is read after the frame, so the lowest result is 1, even for an action that ends at its
    // first advance.
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(step);
      if (action.Done()) return frame;
    }
    return -1;
  }
};

TEST_F(ControlActionsTest, ASequenceRunsItsPartsOneAfterAnotherAPassApart) {
  ActionHandle waits[] = {Wait(0.5f), Wait(0.5f), Wait(0.5f)};
  ActionHandle sequence = Composite_<Framework::ActionSequence>({waits[0], waits[1], waits[2]});
  sequence.Start();
  // The parts come before the sequence in the list: the first is started by the sequence's
  // start and first advanced in the next frame; each next part starts in the pass after the
  // one before it succeeded.
  std::vector<int> doneAt(3, 0);
  int secondStartedAt = 0;
  for (int frame = 1; frame <= 20 && !sequence.Done(); ++frame) {
    Frame(0.1);
    for (int i = 0; i < 3; ++i) {
      if (waits[i].Success() && doneAt[i] == 0) doneAt[i] = frame;
    }
    if (waits[1].Running() && secondStartedAt == 0) secondStartedAt = frame;
  }
  // The first wait gets its five advances of 0.1 s in frames 2 to 6. The second starts and is
  // advanced in frame 7 already, so its five end in frame 11, and those of the third in frame 16.
  EXPECT_THAT(doneAt, ElementsAre(6, 11, 16));
  EXPECT_EQ(secondStartedAt, 7);
  EXPECT_TRUE(sequence.Success()) << "about 1.5 s plus a pass per step";
}

TEST_F(ControlActionsTest, ASequenceFailsWithItsFirstFailingPart) {
  int calls = 0;
  ActionHandle third = Probe("third");
  ActionHandle sequence =
      Composite_<Framework::ActionSequence>({Probe("first"), Delegate(false, &calls), third});
  sequence.Start();
  // The exact frame does not matter here; above 0 only rules out the -1 of a sequence that did not
  // end.
  EXPECT_GT(FramesUntilDone(sequence, 0.1), 0);
  EXPECT_TRUE(sequence.Failure());
  EXPECT_EQ(calls, 1);
  // None shows that the third part was not started: the delegate's false ends the sequence before
  // its turn.
  EXPECT_EQ(third.Action()->Status, EActionStatus::None);
  EXPECT_THAT(Journal(), Not(Contains("start third")));
}

TEST_F(ControlActionsTest, AGroupRunsItsPartsTogetherAndNeverFails) {
  int calls = 0;
  ActionHandle group = Composite_<Framework::ActionSpawn>({Wait(1.0f), Delegate(false, &calls)});
  group.Start();
  // The wait is started in frame 1 and gets its ten advances of 0.1 s in frames 2 to 11. The group
  // stands after it in the list and so ends in frame 11 too; the delegate's failure neither ends
  // the group early nor changes its result.
  EXPECT_EQ(FramesUntilDone(group, 0.1), 11);
  EXPECT_TRUE(group.Success());
  EXPECT_EQ(calls, 1);
}

TEST_F(ControlActionsTest, EmptyCompositesEndAtTheirFirstAdvance) {
  struct Case {
    const char* name;
    ActionHandle action;
    EActionStatus status;
  };
  const Case cases[] = {
      {"an empty group succeeds", Composite_<Framework::ActionSpawn>({}), EActionStatus::Success},
      {"an empty sequence fails", Composite_<Framework::ActionSequence>({}),
       EActionStatus::Failure},
      {"a bare composite fails", Composite_<Framework::ActionComposite>({Probe("part")}),
       EActionStatus::Failure},
      {"a dummy succeeds", manager.CreateAction<Framework::ActionDummy>(agent),
       EActionStatus::Success},
      {"a delegate without a function fails", manager.CreateAction<ActionDelegate>(agent),
       EActionStatus::Failure},
      {"a wait of 0 succeeds", Wait(0.0f), EActionStatus::Success},
      {"a negative wait succeeds", Wait(-1.0f), EActionStatus::Success},
  };
  // The cases share the single frame below, so each status compared is the result of one frame.
  for (const Case& test : cases) test.action.Start();
  Frame(0.1);
  for (const Case& test : cases) EXPECT_EQ(test.action.Action()->Status, test.status) << test.name;
}

TEST_F(ControlActionsTest, StoppingASequenceStopsOnlyItsCurrentPart) {
  ActionHandle first = Probe("first");
  ActionHandle second = Probe("second", 100);
  ActionHandle third = Probe("third");
  ActionHandle sequence = Composite_<Framework::ActionSequence>({first, second, third});
  sequence.Start();
  // Frame 1 starts the first part, frame 2 lets it succeed, and frame 3 starts the second, which
  // needs 100 advances and so is still running when the stop comes.
  for (int frame = 0; frame < 3; ++frame) Frame(0.1);
  ASSERT_TRUE(second.Running());
  sequence.Stop();
  Frame(0.1);  // the sequence stops and asks its current part to stop
  // The sequence stands after its parts in the list, so its stop request reaches the second part
  // only in this pass.
  Frame(0.1);
  EXPECT_EQ(sequence.Action()->Status, EActionStatus::None);
  EXPECT_EQ(second.Action()->Status, EActionStatus::None);
  EXPECT_TRUE(first.Success());
  EXPECT_EQ(third.Action()->Status, EActionStatus::None);
  EXPECT_THAT(Journal(), Contains("stop second"));
  EXPECT_THAT(Journal(), Not(Contains("stop first")));
}

TEST_F(ControlActionsTest, ADelegateIsCalledOnceWithItsArgument) {
  std::vector<Engine::Value> seen;
  ActionHandle call = manager.CreateAction<ActionDelegate>(agent);
  auto args = call.GetArgs<ActionDelegate::Args>();
  args->Delegate = ActionDelegate::Function([&](const Engine::Value& value) {
    seen.push_back(value);
    return false;
  });
  args->DelegateArgs = Engine::Value(std::int64_t{7});
  call.Start();
  Frame(0.1);
  // The second frame gives a repeated call the chance to show up in `seen`.
  Frame(0.1);
  EXPECT_TRUE(call.Failure());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Engine::Value(std::int64_t{7}));
}

TEST_F(ControlActionsTest, ACompositeStartFailsOnAPartWithAClearPending) {
  // The group comes first in the list, so the clear is still pending when it starts.
  ActionHandle group = Composite_<Framework::ActionSpawn>({});
  ActionHandle first = Probe("first", 100);
  ActionHandle second = Probe("second", 100);
  group.AddSubAction(first);
  group.AddSubAction(second);
  // Releasing through a temporary copy leaves `second` itself alone and marks the action for
  // clearing. The group then starts its first part, meets the marked one and fails.
  ActionHandle(second).Release();
  group.Start();
  Frame(0.1);
  EXPECT_TRUE(group.Failure());
  EXPECT_THAT(Journal(), Contains("start first")) << "the parts before it have started";
}

}  // namespace
}  // namespace ActionTest
