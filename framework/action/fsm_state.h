#pragma once
// A state of a state machine: its id, its action (entered: started; left: stopped), the states
// to change to when the action succeeds or fails (-1: stay), and its own commands. Pooled.

#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "framework/action/action_handle.h"
#include "framework/action/fsm_cmd_handler.h"
#include "framework/services/i_reference.h"

namespace Framework {

class FSM;

class FSMState final : public Engine::Object, public IReference {
  ENGINE_OBJECT(FSMState)

 public:
  FSMState() = default;

  // Wraps the action in a handle whose completion callback is OnActionComplete.
  void Init(FSM* fsm, std::int32_t id, std::shared_ptr<ActionBase> action);
  // Both targets -1, id 0, no machine; releases the action and forgets the commands.
  void Clear() override;
  void Enter() const { Action.Start(); }
  void Leave() const { Action.Stop(); }
  // Takes the success or failure transition of the ended action, when there is one.
  void OnActionComplete();
  void RegisterCommand(const FSMCommand& cmd) { mCmdHandler.RegisterCommand(cmd); }
  bool ExecuteCommand(std::int32_t cmdId) { return mCmdHandler.ExecuteCommand(cmdId); }

  std::int32_t Id = 0;
  ActionHandle Action;
  std::int32_t ActionSuccessState = -1;
  std::int32_t ActionFailureState = -1;

 private:
  FSM* mFSM = nullptr;
  FSMCmdHandler mCmdHandler;
};

}  // namespace Framework
