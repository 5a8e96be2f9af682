#pragma once
// A finite state machine whose states are actions. Entering a state starts its action, leaving
// it stops the action, and the action's end can move the machine on (each state names where to
// go on success and on failure). Commands by id give explicit transitions, machine-wide or only
// in one state; the machine-wide ones win. The machine runs its actions on a manager of its
// own. Pooled: Clear, then Init, makes it new.
//
//   fsm->Init();
//   fsm->CreateState(kIdle, fsm->CreateAction(ActionWait::StaticType(), agent));
//   fsm->CreateState(kWalk, fsm->CreateAction(ActionMoveToPos::StaticType(), agent));
//   fsm->SetStateSuccessTrans(kIdle, kWalk);
//   fsm->RegisterCommand(-1, FSMCommand(kCmdStop, kIdle));
//   fsm->Startup(kIdle);
//
// Ids without a state give false, null or -1, or do nothing.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "framework/action/action_composite.h"
#include "framework/action/action_manager.h"
#include "framework/action/fsm_cmd_handler.h"
#include "framework/action/fsm_state.h"
#include "framework/services/i_reference.h"

namespace Framework {

class FSM final : public Engine::Object, public IReference {
  ENGINE_OBJECT(FSM)

 public:
  FSM();
  ~FSM() override;

  // Runs the manager and binds the machine-wide commands; no current state.
  void Init();
  // Gives every state back to the pool, requests the manager's tear-down and forgets the
  // commands; Init is needed before the next use.
  void Clear() override;

  // An action on `target` from the machine's manager, bound but not started.
  std::shared_ptr<ActionBase> CreateAction(const Engine::TypeInfo& actionType,
                                           std::shared_ptr<Engine::Object> target);
  // An id that already has a state is ignored.
  void CreateState(std::int32_t id, std::shared_ptr<ActionBase> action);
  std::shared_ptr<FSMState> GetState(std::int32_t id) const;

  template <class T>
  std::shared_ptr<T> GetActionArgs(std::int32_t stateId) const {
    auto state = GetState(stateId);
    return state ? state->Action.GetArgs<T>() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetSubActionArgs(std::int32_t stateId, std::int32_t subIndex) const {
    auto sub = SubAction(stateId, subIndex);
    return sub ? sub->GetArgs<T>() : nullptr;
  }
  // The sub-action of a state's composite action, or null.
  std::shared_ptr<ActionBase> SubAction(std::int32_t stateId, std::int32_t subIndex) const;

  // Makes the state current and requests its action's start; false without that state.
  bool Startup(std::int32_t entryState);
  // Stops the current state's action and starts the target's (the same state restarts); false
  // when the target or the current state is missing.
  bool ChangeState(std::int32_t id);

  // A negative state id registers machine-wide.
  void RegisterCommand(std::int32_t stateId, const FSMCommand& cmd);
  // Machine-wide first, then the current state's.
  void ExecuteCommand(std::int32_t cmdId);

  void SetStateSuccessTrans(std::int32_t stateId, std::int32_t transStateId);
  void SetStateFailureTrans(std::int32_t stateId, std::int32_t transStateId);
  std::int32_t GetStateSuccessTrans(std::int32_t stateId) const;
  std::int32_t GetStateFailureTrans(std::int32_t stateId) const;
  bool IsInState(std::int32_t stateId) const { return stateId == CurState; }

  ActionManager& GetActionManager() { return *mActionManager; }

  std::int32_t CurState = -1;

 private:
  FSMState* Find(std::int32_t id) const;

  std::unique_ptr<ActionManager> mActionManager;
  std::map<std::int32_t, std::shared_ptr<FSMState>> mStates;
  FSMCmdHandler mCmdHandler;
};

}  // namespace Framework
