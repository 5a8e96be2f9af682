#include <cstdint>
#include <memory>

#include "framework/action/fsm.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

namespace {

std::shared_ptr<ActionArgsBase> GetSubActionArgs(const FSM& self, std::int32_t stateId,
                                                 std::int32_t subIndex) {
  auto sub = self.SubAction(stateId, subIndex);
  return sub ? sub->GetArgsBase() : nullptr;
}

std::shared_ptr<ActionArgsBase> GetActionArgs(const FSM& self, std::int32_t stateId) {
  auto state = self.GetState(stateId);
  return state && state->Action.Action() ? state->Action.Action()->GetArgsBase() : nullptr;
}

void RegisterCommand(FSM& self, std::int32_t stateId, std::int32_t cmdId,
                     std::int32_t transStateId) {
  self.RegisterCommand(stateId, FSMCommand(cmdId, transStateId));
}

}  // namespace

void BindFSM(Bindings& bindings) {
  bindings.Class<FSM>()
      .StaticMethod("New", [] { return std::make_shared<FSM>(); })
      .Method("Init", &FSM::Init)
      .Method("Clear", &FSM::Clear)
      .Method("CreateAction", &FSM::CreateAction, {"actionType", "target"})
      .Method("CreateState", &FSM::CreateState, {"id", "action"})
      .Method("Startup", &FSM::Startup, {"entryState"})
      .Method("ChangeState", &FSM::ChangeState, {"id"})
      .Method("IsInState", &FSM::IsInState, {"stateId"})
      .Method("SetStateSuccessTrans", &FSM::SetStateSuccessTrans, {"stateId", "transStateId"})
      .Method("SetStateFailureTrans", &FSM::SetStateFailureTrans, {"stateId", "transStateId"})
      .Method("GetStateSuccessTrans", &FSM::GetStateSuccessTrans, {"stateId"})
      .Method("GetStateFailureTrans", &FSM::GetStateFailureTrans, {"stateId"})
      .Method("GetActionArgs", &GetActionArgs, {"stateId"})
      .Method("GetSubActionArgs", &GetSubActionArgs, {"stateId", "subIndex"})
      .Method("RegisterCommand", &RegisterCommand, {"stateId", "cmdId", "transStateId"})
      .Method("ExecuteCommand", &FSM::ExecuteCommand, {"cmdId"})
      .Property("CurState", &FSM::CurState);
}

}  // namespace Framework::HostBindings
