#include "framework/action/action_agent.h"

#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Framework::ActionAgent, "Framework.ActionAgent", Framework,
                .Base<Framework::SceneObjectAgent>())

namespace Framework {

ActionAgent::ActionAgent() : mActionManager(std::make_unique<ActionManager>()) {}

ActionAgent::ActionAgent(const ActionAgent& other)
    : ComponentOf<ActionAgent, SceneObjectAgent>(other),
      mActionManager(std::make_unique<ActionManager>()) {}

ActionAgent::~ActionAgent() = default;

ActionHandle ActionAgent::CreateAction(const Engine::TypeInfo& actionType, bool autoRelease,
                                       ActionHandle::Callback onComplete) {
  return mActionManager->CreateAction(actionType, shared_from_this(), autoRelease,
                                      std::move(onComplete));
}

void ActionAgent::Awake() {
  SceneObjectAgent::Awake();
  mActionManager->Init();
}

void ActionAgent::OnEnable() {
  mActionManager->Enable(true);
}

void ActionAgent::OnDisable() {
  mActionManager->Enable(false);
}

// The manager is disabled by now and would never reach the late pass that carries out a
// requested tear-down, so it is torn down here; that also lets go of the actions, which hold
// this agent as their target.
void ActionAgent::OnDestroy() {
  mActionManager->DestroyImmediate();
  SceneObjectAgent::OnDestroy();
}

}  // namespace Framework
