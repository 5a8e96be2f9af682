/*
 * Runs a state's action and turns its end into a change of the machine's state. Init must come
 * before Enter, because it builds the handle and its callback.
 */
#include "framework/action/fsm_state.h"

#include "framework/action/fsm.h"

ENGINE_REGISTER(Framework::FSMState, "Framework.FSMState", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

void FSMState::Init(FSM* fsm, std::int32_t id, std::shared_ptr<ActionBase> action) {
  Id = id;
  mFSM = fsm;
  Action = ActionHandle(std::move(action),
                        ActionHandle::Callback::Bind(this, &FSMState::OnActionComplete));
  mCmdHandler.Init(fsm);
  // Targets are set after Init, which would overwrite earlier ones.
  ActionSuccessState = ActionFailureState = -1;
}

void FSMState::Clear() {
  ActionSuccessState = ActionFailureState = -1;
  Id = 0;
  mFSM = nullptr;
  Action.Release();
  mCmdHandler.Destroy();
}

void FSMState::OnActionComplete() {
  // After Clear there is no machine, so a late completion changes nothing.
  if (!mFSM) return;
  const std::int32_t target = Action.Success() ? ActionSuccessState : ActionFailureState;
  if (target >= 0) mFSM->ChangeState(target);
}

}  // namespace Framework
