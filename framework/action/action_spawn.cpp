/*
 * Starts the sub-actions in list order, then OnUpdate merely polls whether they are running and
 * does not advance them itself.
 */
#include "framework/action/action_spawn.h"

#include <algorithm>

ENGINE_REGISTER(Framework::ActionSpawn, "Framework.ActionSpawn", Framework,
                .Base<Framework::ActionComposite>())

namespace Framework {

bool ActionSpawn::OnStart() {
  for (const std::shared_ptr<ActionBase>& act : mSubActions) {
    // The first refusal ends the loop, so later sub-actions are not started.
    if (!StartSubAction(*act)) return false;
  }
  return true;
}

void ActionSpawn::OnStop() {
  for (const std::shared_ptr<ActionBase>& act : mSubActions) act->Stop();
}

EActionStatus ActionSpawn::OnUpdate() {
  const bool anyRunning = std::any_of(mSubActions.begin(), mSubActions.end(),
                                      [](const auto& act) { return act->Running(); });
  // An empty group has nothing running and succeeds.
  return anyRunning ? EActionStatus::Running : EActionStatus::Success;
}

}  // namespace Framework
