#include "framework/action/action_base.h"

#include "framework/action/action_manager.h"

ENGINE_REGISTER(Framework::ActionBase, "Framework.ActionBase", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

void ActionBase::Init(ActionManager* manager, std::shared_ptr<Engine::Object> target,
                      bool autoRelease) {
  mManager = manager;
  mTarget = std::move(target);
  WillClear = WillStop = WillStart = false;
  AutoRelease = autoRelease;
  OnInit();
  mManager->RunAction(std::static_pointer_cast<ActionBase>(shared_from_this()));
}

bool ActionBase::StartImmediate() {
  if (WillClear) return false;
  Begin();
  return true;
}

void ActionBase::StopImmediate() {
  if (Status != EActionStatus::Running) return;
  OnStop();
  Status = EActionStatus::None;
  WillStop = false;
}

void ActionBase::ClearImmediate() {
  OnDestroy();
  mTarget = nullptr;
  if (mArgs) mArgs->Clear();
  Status = EActionStatus::None;
  OnComplete.Clear();
  mManager = nullptr;
  WillClear = WillStop = WillStart = false;
}

void ActionBase::Complete() {
  OnComplete.Invoke();
  if (AutoRelease) WillClear = true;
}

void ActionBase::Begin() {
  ElapsedTime = 0.0f;
  Status = OnStart() ? EActionStatus::Running : EActionStatus::Failure;
  WillStop = WillStart = false;
}

}  // namespace Framework
