/*
 * Looks up a command's target state and asks the bound FSM to change to it.
 */
#include "framework/action/fsm_cmd_handler.h"

#include "framework/action/fsm.h"

namespace Framework {

void FSMCmdHandler::Destroy() {
  mFSM = nullptr;
  mCommands.clear();
}

void FSMCmdHandler::RegisterCommand(const FSMCommand& cmd) {
  // The first registration of an id wins.
  mCommands.try_emplace(cmd.CmdId, cmd);
}

bool FSMCmdHandler::ExecuteCommand(std::int32_t cmdId) {
  auto found = mCommands.find(cmdId);
  if (found == mCommands.end() || !mFSM) return false;
  // The result is dropped: true below means the command was known.
  mFSM->ChangeState(found->second.TransStateId);
  return true;
}

}  // namespace Framework
