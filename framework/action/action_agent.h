#pragma once
// Gives a scene object its own action manager, whose actions see the object through the
// agent interfaces of SceneObjectAgent.
//
// The manager is enabled and disabled with the component, so a disabled object's actions are
// frozen; destroying the component tears the manager down with every action it holds.
//
//   auto agent = farmer->AddComponent<ActionAgent>();
//   ActionHandle walk = agent->CreateAction(ActionMoveToPos::StaticType(), true, onArrived);
//   walk.GetArgs<ActionMoveToPos::Args>()->DstPos = field;
//   walk.Start();

#include <memory>

#include "engine/scene/component_of.h"
#include "framework/action/action_handle.h"
#include "framework/action/action_manager.h"
#include "framework/action/scene_object_agent.h"

namespace Framework {

class ActionAgent final : public Engine::ComponentOf<ActionAgent, SceneObjectAgent> {
  ENGINE_OBJECT(ActionAgent)

 public:
  ActionAgent();
  // A copy has a manager of its own, without actions.
  ActionAgent(const ActionAgent& other);
  ~ActionAgent() override;

  // An action on this agent, from its own manager.
  ActionHandle CreateAction(const Engine::TypeInfo& actionType, bool autoRelease,
                            ActionHandle::Callback onComplete = nullptr);
  ActionManager& GetActionManager() { return *mActionManager; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<ActionManager> mActionManager;
};

}  // namespace Framework
