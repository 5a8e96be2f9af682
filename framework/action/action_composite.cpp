#include "framework/action/action_composite.h"

ENGINE_REGISTER(Framework::ActionComposite, "Framework.ActionComposite", Framework,
                .Base<Framework::ActionBase>())

namespace Framework {

void ActionComposite::AddSubAction(std::shared_ptr<ActionBase> act) {
  if (act) mSubActions.push_back(std::move(act));
}

std::shared_ptr<ActionBase> ActionComposite::GetSubAction(std::int32_t index) const {
  if (index < 0 || index >= SubActionCount()) return nullptr;
  return mSubActions[static_cast<std::size_t>(index)];
}

void ActionComposite::OnDestroy() {
  for (const std::shared_ptr<ActionBase>& act : mSubActions) act->Clear();
}

}  // namespace Framework
