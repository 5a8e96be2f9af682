/*
 * Tests the state machine: startup, changes of state, transitions on completion, commands, access
 * to arguments and reuse after Clear. Each state wraps an action made by the machine's own
 * manager, usually a probe that writes its starts, updates and stops to the journal. A change of
 * state shows in CurState at once, while the actions behind it stop and start in the next Frame,
 * so the tests check the id straight away and the journal after a frame. An id of -1 stands for no
 * state, and in RegisterCommand for the whole machine.
 */
#include "framework/action/fsm.h"

#include <gmock/gmock.h>

#include "action_fixture.h"
#include "framework/action/action_sequence.h"
#include "framework/action/action_wait.h"
#include "framework/services/reference_pool.h"

namespace ActionTest {
namespace {

using Framework::ActionBase;
using Framework::EActionStatus;
using Framework::FSM;
using Framework::FSMCommand;
using ::testing::Contains;
using ::testing::ElementsAre;

// kMissing is not given to CreateState in these tests; it stands for an id the machine does not
// know.
enum State : std::int32_t { kIdle = 0, kWalk = 1, kHarvest = 2, kMissing = 9 };

class FSMTest : public ActionFixture {
 protected:
  FSMTest() {
    fsm = Framework::ReferencePool::Acquire<FSM>();
    fsm->Init();
  }
  ~FSMTest() override {
    // Clear leaves the teardown of the action manager to the late pass, so one more frame has to
    // run before the machine goes back to the pool. This destructor runs before that of
    // ActionFixture, so Frame still has its runtime.
    fsm->Clear();
    Frame(0.1);
    Framework::ReferencePool::Release(std::move(fsm));
  }

  // A probe state that succeeds (or fails) after `advances`.
  void ProbeState(std::int32_t id, const std::string& name, int advances = 1,
                  EActionStatus result = EActionStatus::Success) {
    // The order of the ProbeState calls is the order of the actions in the machine's list, which
    // decides whether a follow-up state can still start in the same pass.
    auto action = fsm->CreateAction(ProbeAction::StaticType(), agent);
    auto args = action->GetArgs<ProbeAction::Args>();
    args->Name = name;
    args->Advances = advances;
    args->Result = result;
    fsm->CreateState(id, action);
  }

  std::shared_ptr<FSM> fsm;
};

TEST_F(FSMTest, StartupAndChangeStateNeedExistingStates) {
  ProbeState(kIdle, "idle", 100);
  ProbeState(kWalk, "walk", 100);
  EXPECT_FALSE(fsm->ChangeState(kWalk)) << "not started";
  EXPECT_FALSE(fsm->Startup(kMissing));
  EXPECT_EQ(fsm->CurState, -1);
  EXPECT_TRUE(fsm->Startup(kIdle));
  // The id has changed although no frame has run; the idle action starts in the frame below.
  EXPECT_TRUE(fsm->IsInState(kIdle));
  EXPECT_FALSE(fsm->ChangeState(kMissing));
  Frame(0.1);
  EXPECT_TRUE(fsm->ChangeState(kWalk));
  Frame(0.1);
  // The number after an update is the time since that action's start, so walk begins at 0.1 again.
  EXPECT_THAT(Journal(), ElementsAre("start idle", "update idle 0.1", "stop idle", "start walk",
                                     "update walk 0.1"));
}

TEST_F(FSMTest, CompletionTakesTheSuccessOrFailureTransitionInTheSamePass) {
  ProbeState(kIdle, "idle", 1, EActionStatus::Success);
  ProbeState(kWalk, "walk", 1, EActionStatus::Failure);
  ProbeState(kHarvest, "harvest", 100);
  fsm->SetStateSuccessTrans(kIdle, kWalk);
  fsm->SetStateFailureTrans(kWalk, kHarvest);
  // Setting a transition on an unknown id is ignored, and reading it back gives -1, the same as
  // for a state without a target.
  fsm->SetStateSuccessTrans(kMissing, kIdle);
  EXPECT_EQ(fsm->GetStateSuccessTrans(kIdle), kWalk);
  EXPECT_EQ(fsm->GetStateFailureTrans(kIdle), -1);
  EXPECT_EQ(fsm->GetStateSuccessTrans(kMissing), -1);
  fsm->Startup(kIdle);
  Frame(0.1);
  // Walk comes after idle in the list, so it starts later in the same pass; it fails there and
  // hands over to harvest, which comes after it too.
  EXPECT_TRUE(fsm->IsInState(kHarvest));
  EXPECT_THAT(Journal(), ElementsAre("start idle", "update idle 0.1", "start walk",
                                     "update walk 0.1", "start harvest", "update harvest 0.1"));
}

TEST_F(FSMTest, WithoutTargetsACompletedStateStays) {
  ProbeState(kIdle, "idle");
  fsm->Startup(kIdle);
  Frame(0.1);
  Frame(0.1);
  EXPECT_TRUE(fsm->IsInState(kIdle));
  EXPECT_TRUE(fsm->GetState(kIdle)->Action.Success());
}

// The restart goes through a full stop and start, so the probe's time falls back from 0.2 to 0.1.
TEST_F(FSMTest, ChangingToTheCurrentStateRestartsItsAction) {
  ProbeState(kIdle, "idle", 100);
  fsm->Startup(kIdle);
  Frame(0.1);
  Frame(0.1);
  EXPECT_TRUE(fsm->ChangeState(kIdle));
  Frame(0.1);
  EXPECT_THAT(Journal(), ElementsAre("start idle", "update idle 0.1", "update idle 0.2",
                                     "stop idle", "start idle", "update idle 0.1"));
}

TEST_F(FSMTest, CommandsMachineWideWinAndTheFirstRegistrationStays) {
  ProbeState(kIdle, "idle", 100);
  ProbeState(kWalk, "walk", 100);
  ProbeState(kHarvest, "harvest", 100);
  enum Command : std::int32_t { kGo = 10, kWork = 11, kUnknown = 12 };
  // kGo is registered twice with different targets, machine-wide to walk and for idle to harvest,
  // so the state reached tells which registration was used. kWork does the same for two
  // registrations on one state.
  fsm->RegisterCommand(-1, FSMCommand(kGo, kWalk));
  fsm->RegisterCommand(kIdle, FSMCommand(kGo, kHarvest));
  fsm->RegisterCommand(kIdle, FSMCommand(kWork, kHarvest));
  fsm->RegisterCommand(kIdle, FSMCommand(kWork, kWalk));
  // The registration names a state that does not exist, so executing kUnknown below moves nothing.
  fsm->RegisterCommand(kMissing, FSMCommand(kUnknown, kWalk));
  fsm->Startup(kIdle);
  fsm->ExecuteCommand(kUnknown);
  EXPECT_TRUE(fsm->IsInState(kIdle));
  fsm->ExecuteCommand(kGo);
  EXPECT_TRUE(fsm->IsInState(kWalk)) << "machine-wide first";
  fsm->ChangeState(kIdle);
  fsm->ExecuteCommand(kWork);
  EXPECT_TRUE(fsm->IsInState(kHarvest)) << "the first registration";
  // kWork belongs to idle only; in harvest it finds no entry and the state stays.
  fsm->ExecuteCommand(kWork);
  EXPECT_TRUE(fsm->IsInState(kHarvest)) << "a command of another state";
}

TEST_F(FSMTest, StatesOfCompositesExposeTheirPartsArgs) {
  auto sequence = fsm->CreateAction(Framework::ActionSequence::StaticType(), agent);
  auto wait = fsm->CreateAction(Framework::ActionWait::StaticType(), agent);
  // CreateAction returns the base type, and AddSubAction belongs to the composite, hence the cast.
  // The wait becomes part 0.
  static_cast<Framework::ActionSequence&>(*sequence).AddSubAction(wait);
  fsm->CreateState(kIdle, sequence);
  fsm->CreateState(kIdle, wait);
  EXPECT_EQ(fsm->GetState(kIdle)->Action.Action(), sequence)
      << "a second state of an id is ignored";
  EXPECT_EQ(fsm->GetSubActionArgs<Framework::ActionWait::Args>(kIdle, 0),
            wait->GetArgs<Framework::ActionWait::Args>());
  // Part 1 is past the end, and the next three lines ask for a wrong type, an unknown state and
  // the arguments of a wait where the state's own action is a sequence. Each gives null.
  EXPECT_EQ(fsm->GetSubActionArgs<Framework::ActionWait::Args>(kIdle, 1), nullptr);
  EXPECT_EQ(fsm->GetSubActionArgs<ProbeAction::Args>(kIdle, 0), nullptr);
  EXPECT_EQ(fsm->GetSubActionArgs<Framework::ActionWait::Args>(kMissing, 0), nullptr);
  EXPECT_EQ(fsm->GetActionArgs<Framework::ActionWait::Args>(kIdle), nullptr);
}

TEST_F(FSMTest, ClearAndInitAgainStartsFromNothing) {
  ProbeState(kIdle, "idle", 100);
  ProbeState(kWalk, "walk", 100);
  fsm->RegisterCommand(-1, FSMCommand(1, kWalk));
  fsm->Startup(kIdle);
  Frame(0.1);
  // Holding the state across Clear shows that the object itself is reset, not just dropped from
  // the machine.
  auto idle = fsm->GetState(kIdle);
  fsm->Clear();
  EXPECT_EQ(fsm->CurState, -1);
  EXPECT_EQ(fsm->GetState(kIdle), nullptr);
  EXPECT_EQ(idle->Id, 0);
  EXPECT_FALSE(idle->Action.Valid());
  // The manager is disabled by this frame's late pass, which is why Init is called only after it.
  Frame(0.1);
  EXPECT_THAT(Journal(), Contains("destroy idle"));
  EXPECT_FALSE(fsm->GetActionManager().IsEnabled()) << "torn down at the late pass";

  fsm->Init();
  EXPECT_TRUE(fsm->GetActionManager().IsEnabled());
  EXPECT_EQ(fsm->GetState(kWalk), nullptr);
  ProbeState(kHarvest, "harvest", 100);
  fsm->ExecuteCommand(1);
  EXPECT_EQ(fsm->CurState, -1) << "commands are gone";
  EXPECT_TRUE(fsm->Startup(kHarvest));
  // Drops the entries of the first run, so that the list below holds only what happened after the
  // second Init.
  Journal().clear();
  Frame(0.1);
  EXPECT_THAT(Journal(), ElementsAre("start harvest", "update harvest 0.1"));
}

TEST_F(FSMTest, AFailedStartTakesNoTransition) {
  ProbeState(kIdle, "idle");
  ProbeState(kWalk, "walk");
  fsm->SetStateFailureTrans(kIdle, kWalk);
  // This makes the probe refuse to start, unlike a result of Failure, which comes from an advance.
  // The action ends as failed, yet the failure transition to walk is not taken.
  fsm->GetState(kIdle)->Action.GetArgs<ProbeAction::Args>()->StartResult = false;
  fsm->Startup(kIdle);
  Frame(0.1);
  EXPECT_TRUE(fsm->IsInState(kIdle));
  EXPECT_TRUE(fsm->GetState(kIdle)->Action.Failure());
}

}  // namespace
}  // namespace ActionTest
