// Actions and state machines as game scripts build them: classes passed as action types, args
// read and written as fields, composites put together in Lua, completions as Lua functions.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/runtime.h"
#include "framework/async/app_loop.h"
#include "framework/testing/host_domain.h"

using Framework::AppLoop;

namespace {

// The functions keep their objects in S (agent, fsm, handle), so later calls work on what Build
// left there. Log returns the notes since the last read and empties them, so each expectation
// covers just the steps before it. In HandleOnTheAgent, `handle` is declared before it is
// assigned: in a single `local handle = ...` statement the callback would look up a global of that
// name and find nil.
const char* const kScript = R"lua(local S = { log = {} }
local function Note(text) S.log[#S.log + 1] = tostring(text) end
function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end

local IDLE, WALK, HARVEST = 0, 1, 2
local CMD_HARVEST = 7

function S.Build()
  local farmer = Engine.SceneObject.New("farmer")
  S.agent = farmer:AddComponent(Framework.ActionAgent)
  local fsm = Framework.FSM.New()
  fsm:Init()

  -- Idle: wait, then say so; on success walk.
  local idle = fsm:CreateAction(Framework.ActionSequence, S.agent)
  local wait = fsm:CreateAction(Framework.ActionWait, S.agent)
  wait:GetArgs().Duration = 0.2
  local say = fsm:CreateAction(Framework.ActionDelegate, S.agent)
  say:GetArgs():SetDelegate(function(what) Note("rested " .. what); return true end)
  say:GetArgs().DelegateArgs = "well"
  idle:AddSubAction(wait)
  idle:AddSubAction(say)
  fsm:CreateState(IDLE, idle)

  -- Walk: move to the field while waving; on success idle again.
  local walk = fsm:CreateAction(Framework.ActionSpawn, S.agent)
  local move = fsm:CreateAction(Framework.ActionMoveToPos, S.agent)
  local args = move:GetArgs(Framework.ActionMoveToPos.Args)
  args.Duration = 0.5
  args.DstPos = Framework.Vector3.New(3, 0, 0)
  walk:AddSubAction(move)
  walk:AddSubAction(fsm:CreateAction(Framework.ActionDummy, S.agent))
  fsm:CreateState(WALK, walk)

  -- Harvest: only by command; a delegate that fails sends the farmer back to idle.
  local harvest = fsm:CreateAction(Framework.ActionDelegate, S.agent)
  harvest:GetArgs():SetDelegate(function() Note("harvest failed"); return false end)
  fsm:CreateState(HARVEST, harvest)

  fsm:SetStateSuccessTrans(IDLE, WALK)
  fsm:SetStateSuccessTrans(WALK, IDLE)
  fsm:SetStateFailureTrans(HARVEST, IDLE)
  fsm:RegisterCommand(-1, CMD_HARVEST, HARVEST)
  Note(fsm:GetStateSuccessTrans(IDLE))
  Note(string.format("%.1f", fsm:GetSubActionArgs(IDLE, 0).Duration))
  Note(tostring(fsm:GetSubActionArgs(IDLE, 5)))
  Note(fsm:ChangeState(WALK))
  Note(fsm:Startup(IDLE))
  S.fsm = fsm
end

function S.State() return S.fsm.CurState end
function S.X() return S.agent.transform.localPosition.x end
function S.Harvest() S.fsm:ExecuteCommand(CMD_HARVEST) end
function S.ClearAndReuse()
  S.fsm:Clear()
  Note(S.fsm.CurState)
  S.fsm:Init()
  Note(S.fsm:Startup(IDLE))
end

function S.HandleOnTheAgent()
  local handle
  handle = S.agent:CreateAction(Framework.ActionWait, true, function()
    Note("waited " .. tostring(handle.Running))
  end)
  handle:GetArgs(Framework.ActionWait.Args).Duration = 0.05
  Note(tostring(handle:GetArgs(Framework.ActionMoveToPos.Args)))
  Note(handle:Start())
  S.handle = handle
end
function S.ReleaseHandle()
  S.handle:Release()
  Note(S.handle.Valid)
  Note(Framework.ActionHandle.Null.Valid)
end
function S.Push()
  local cart = Engine.SceneObject.New("cart")
  cart:AddComponent(Engine.BoxCollider).size = Framework.Vector3.New(2, 1, 1)
  local body = cart:AddComponent(Engine.Rigidbody)
  body.useGravity = false
  body:AddForce(Framework.Vector3.New(0, 0, 2), Engine.ForceMode.VelocityChange)
  return body.velocity.z
end
function S.BadType() S.agent:CreateAction(Framework.ActionWait.Args, false, nil) end
return S)lua";

class ActionScripts : public ::testing::Test {
 protected:
  // AppLoop is static state, so it is reset before the hooks pass this runtime's phases on to it.
  // Without the hooks a runtime frame would invoke none of its callbacks.
  ActionScripts() {
    AppLoop::Reset();
    runtime.AddHook(Engine::FramePhase::FixedStep, "fixed", [] { AppLoop::InvokeFixedUpdates(); });
    runtime.AddHook(Engine::FramePhase::Update, "update", [] { AppLoop::InvokeUpdates(); });
    runtime.AddHook(Engine::FramePhase::LateUpdate, "late", [] { AppLoop::InvokeLateUpdates(); });
  }
  // Runs before the members are destroyed, so the loop is reset while the script domain and the
  // runtime still exist.
  ~ActionScripts() override { AppLoop::Reset(); }

  // Each frame is 0.1 s, the step against which the script's durations of 0.2, 0.5 and 0.05 are
  // counted.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(0.1);
  }

  // Declared before `host`, so the domain is destroyed first and the runtime outlives it.
  Engine::Runtime runtime{1};
  Framework::Testing::HostDomain host{kScript};
};

TEST_F(ActionScripts, AStateMachineOfCompositeActionsRunsFromLua) {
  host.Call("Build");
  // In order: IDLE's success target is WALK (1), its first sub-action waits 0.2, sub-action 5 does
  // not exist, ChangeState is refused before Startup, and Startup succeeds.
  EXPECT_EQ(host.Call<std::string>("Log"), "1,0.2,nil,false,true");
  // Idle: the wait ends in its third advance, the delegate in the pass after; then walking.
  Frames(3);
  EXPECT_EQ(host.Call<int>("State"), 0);
  // The delegate's true ends the sequence, and the success transition enters WALK in the same
  // frame.
  Frames(1);
  EXPECT_EQ(host.Call<std::string>("Log"), "rested well");
  EXPECT_EQ(host.Call<int>("State"), 1);
  // Four advances are 0.4 s of the 0.5 s move over 3 units: 3 * 0.4 / 0.5 = 2.4.
  Frames(3);
  // The walk began in the pass in which idle ended, so it has advanced four times.
  EXPECT_NEAR(host.Call<float>("X"), 2.4f, 1e-4f);
  // Enough to finish the walk but not the second rest, which would add another "rested well" to
  // the log read below.
  Frames(4);
  EXPECT_NEAR(host.Call<float>("X"), 3.0f, 1e-4f);
  EXPECT_EQ(host.Call<int>("State"), 0) << "back to idle once the walk succeeded";

  // The command takes effect at once, with no frame between, and is accepted in state 0 although
  // it was registered with -1.
  host.Call("Harvest");
  EXPECT_EQ(host.Call<int>("State"), 2);
  Frames(2);
  EXPECT_EQ(host.Call<std::string>("Log"), "harvest failed");
  EXPECT_EQ(host.Call<int>("State"), 0) << "the failure transition";

  // Clear drops the states as well, so after Init there is no IDLE to start until one is created
  // again.
  host.Call("ClearAndReuse");
  EXPECT_EQ(host.Call<std::string>("Log"), "-1,false");
}

TEST_F(ActionScripts, HandlesStartReleaseAndCallBack) {
  host.Call("Build");
  // Throws away Build's five notes; Build is needed here for the agent.
  host.Call("Log");
  host.Call("HandleOnTheAgent");
  EXPECT_EQ(host.Call<std::string>("Log"), "nil,true");
  // One frame of 0.1 s outlasts the 0.05 s wait, and Running is already false inside the callback.
  // The state machine from Build runs too, but its rest is too long to add a note in this frame.
  Frames(1);
  EXPECT_EQ(host.Call<std::string>("Log"), "waited false");
  host.Call("ReleaseHandle");
  EXPECT_EQ(host.Call<std::string>("Log"), "false,false");
  EXPECT_THROW(host.Call("BadType"), Engine::Script::ScriptError);
  // A velocity change of 2 shows in the velocity straight away, without a physics step.
  EXPECT_FLOAT_EQ(host.Call<float>("Push"), 2.0f);
}

}  // namespace
