#pragma once
// A command of a state machine: the id that names it and the state it changes to.

#include <cstdint>

namespace Framework {

struct FSMCommand {
  FSMCommand(std::int32_t cmdId, std::int32_t transStateId)
      : CmdId(cmdId), TransStateId(transStateId) {}

  std::int32_t CmdId;
  std::int32_t TransStateId;
};

}  // namespace Framework
