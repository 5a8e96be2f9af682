/*
 * Maps ids to pooled states that each hold an action, and tracks the current one in CurState, with
 * -1 for none. Init binds the manager and the command handler and comes first; Startup then enters
 * a state, which ChangeState needs as the one to leave. Commands end in ChangeState, either
 * through the machine-wide handler or through the current state.
 */
#include "framework/action/fsm.h"

#include "framework/services/reference_pool.h"

ENGINE_REGISTER(Framework::FSM, "Framework.FSM", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

FSM::FSM() : mActionManager(std::make_unique<ActionManager>()) {}

FSM::~FSM() {
  // The states are cleared in place here; handing them back to the pool happens only in Clear.
  for (auto& [id, state] : mStates) state->Clear();
}

void FSM::Init() {
  mActionManager->Init();
  // The handler needs this pointer to change state; without it, it reports every command as not
  // handled.
  mCmdHandler.Init(this);
  CurState = -1;
}

void FSM::Clear() {
  for (auto& [id, state] : mStates) ReferencePool::Release(std::move(state));
  // The loop above moved from these pointers, so the entries must go before another lookup.
  mStates.clear();
  mActionManager->Destroy();
  mCmdHandler.Destroy();
  CurState = -1;
}

std::shared_ptr<ActionBase> FSM::CreateAction(const Engine::TypeInfo& actionType,
                                              std::shared_ptr<Engine::Object> target) {
  return mActionManager->CreateActionInternal(actionType, std::move(target), false);
}

void FSM::CreateState(std::int32_t id, std::shared_ptr<ActionBase> action) {
  // Tested before Acquire, so a duplicate id takes nothing from the pool and the first state
  // stays.
  if (mStates.contains(id)) return;
  auto state = ReferencePool::Acquire<FSMState>();
  state->Init(this, id, std::move(action));
  mStates.emplace(id, std::move(state));
}

std::shared_ptr<FSMState> FSM::GetState(std::int32_t id) const {
  auto found = mStates.find(id);
  return found == mStates.end() ? nullptr : found->second;
}

std::shared_ptr<ActionBase> FSM::SubAction(std::int32_t stateId, std::int32_t subIndex) const {
  const FSMState* state = Find(stateId);
  return state ? state->Action.GetSubAction(subIndex) : nullptr;
}

bool FSM::Startup(std::int32_t entryState) {
  const FSMState* state = Find(entryState);
  if (!state) return false;
  // Set before Enter, so code run by entering already sees the new id.
  CurState = entryState;
  state->Enter();
  return true;
}

bool FSM::ChangeState(std::int32_t id) {
  const FSMState* target = Find(id);
  const FSMState* current = Find(CurState);
  // Both ids are resolved before anything changes, so a refused change leaves the current state
  // running.
  if (!target || !current) return false;
  current->Leave();
  CurState = id;
  target->Enter();
  return true;
}

void FSM::RegisterCommand(std::int32_t stateId, const FSMCommand& cmd) {
  if (stateId < 0) {
    mCmdHandler.RegisterCommand(cmd);
  } else if (FSMState* state = Find(stateId)) {
    state->RegisterCommand(cmd);
  }
}

void FSM::ExecuteCommand(std::int32_t cmdId) {
  // A machine-wide command counts as handled even when its target state does not exist, so the
  // current state's own command is then not tried.
  if (mCmdHandler.ExecuteCommand(cmdId) || CurState < 0) return;
  if (FSMState* state = Find(CurState)) state->ExecuteCommand(cmdId);
}

void FSM::SetStateSuccessTrans(std::int32_t stateId, std::int32_t transStateId) {
  // The target id is stored unchecked, so a transition may name a state that is created later.
  if (FSMState* state = Find(stateId)) state->ActionSuccessState = transStateId;
}

void FSM::SetStateFailureTrans(std::int32_t stateId, std::int32_t transStateId) {
  if (FSMState* state = Find(stateId)) state->ActionFailureState = transStateId;
}

std::int32_t FSM::GetStateSuccessTrans(std::int32_t stateId) const {
  const FSMState* state = Find(stateId);
  return state ? state->ActionSuccessState : -1;
}

std::int32_t FSM::GetStateFailureTrans(std::int32_t stateId) const {
  const FSMState* state = Find(stateId);
  return state ? state->ActionFailureState : -1;
}

// The pointer is borrowed from the map and must not be kept past Clear; GetState shares ownership
// instead.
FSMState* FSM::Find(std::int32_t id) const {
  auto found = mStates.find(id);
  return found == mStates.end() ? nullptr : found->second.get();
}

}  // namespace Framework
