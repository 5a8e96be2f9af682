#pragma once
// The commands of one state, or of a whole machine: each command id changes the machine to its
// state. The first registration of an id stays.

#include <cstdint>
#include <map>

#include "framework/action/fsm_command.h"

namespace Framework {

class FSM;

class FSMCmdHandler {
 public:
  void Init(FSM* fsm) { mFSM = fsm; }
  // Forgets the machine and every command.
  void Destroy();
  void RegisterCommand(const FSMCommand& cmd);
  // Changes the machine's state when the id is registered; false otherwise.
  bool ExecuteCommand(std::int32_t cmdId);

 private:
  std::map<std::int32_t, FSMCommand> mCommands;
  FSM* mFSM = nullptr;
};

}  // namespace Framework
