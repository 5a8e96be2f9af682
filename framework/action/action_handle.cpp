#include "framework/action/action_handle.h"

#include "framework/action/action_composite.h"

ENGINE_REGISTER(Framework::ActionHandle, "Framework.ActionHandle", Framework, )

namespace Framework {

const ActionHandle ActionHandle::Null{};

ActionHandle::ActionHandle(std::shared_ptr<ActionBase> act, Callback onComplete)
    : mAction(std::move(act)), mOnComplete(std::move(onComplete)) {
  if (mAction && mOnComplete) mAction->OnComplete.Add(mOnComplete);
}

bool ActionHandle::Start() const {
  if (!mAction) return false;
  mAction->Start();
  return true;
}

void ActionHandle::Stop() const {
  if (mAction) mAction->Stop();
}

void ActionHandle::Release() {
  if (mAction) {
    if (mOnComplete) mAction->OnComplete.RemoveFirst(mOnComplete);
    mAction->WillClear = true;
  }
  mAction = nullptr;
  mOnComplete = nullptr;
}

void ActionHandle::OnComplete() {
  const bool autoRelease = mAction && mAction->AutoRelease;
  if (mOnComplete) mOnComplete();
  if (autoRelease) Release();
}

bool ActionHandle::AddSubAction(const ActionHandle& handle) const {
  auto* composite = dynamic_cast<ActionComposite*>(mAction.get());
  if (!composite || !handle.mAction) return false;
  composite->AddSubAction(handle.mAction);
  return true;
}

std::shared_ptr<ActionBase> ActionHandle::GetSubAction(std::int32_t index) const {
  auto* composite = dynamic_cast<ActionComposite*>(mAction.get());
  return composite ? composite->GetSubAction(index) : nullptr;
}

}  // namespace Framework
