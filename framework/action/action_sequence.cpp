/*
 * Holds one index into the sub-actions: OnUpdate watches the current one's Status and starts the
 * next, and OnStop stops the current one. An index of -1 means not started or already stopped.
 */
#include "framework/action/action_sequence.h"

ENGINE_REGISTER(Framework::ActionSequence, "Framework.ActionSequence", Framework,
                .Base<Framework::ActionComposite>())

namespace Framework {

bool ActionSequence::OnStart() {
  mCurActionIndex = 0;
  // An empty list starts successfully, and OnUpdate then fails because index 0 is not below count
  // 0.
  return mSubActions.empty() || StartSubAction(*mSubActions.front());
}

void ActionSequence::OnStop() {
  if (mCurActionIndex < 0) return;
  // After the last success the index equals the count, so nothing is left to stop.
  if (mCurActionIndex < SubActionCount()) {
    mSubActions[static_cast<std::size_t>(mCurActionIndex)]->Stop();
  }
  mCurActionIndex = -1;
}

EActionStatus ActionSequence::OnUpdate() {
  if (mCurActionIndex < 0 || mCurActionIndex >= SubActionCount()) return EActionStatus::Failure;
  const ActionBase& current = *mSubActions[static_cast<std::size_t>(mCurActionIndex)];
  switch (current.Status) {
    case EActionStatus::Failure: return EActionStatus::Failure;
    case EActionStatus::None:
    case EActionStatus::Running: return EActionStatus::Running;
    case EActionStatus::Success: break;
  }
  if (++mCurActionIndex >= SubActionCount()) return EActionStatus::Success;
  mSubActions[static_cast<std::size_t>(mCurActionIndex)]->Start();
  return EActionStatus::Running;
}

}  // namespace Framework
