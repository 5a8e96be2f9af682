#pragma once
// Runs the actions of one owner (an ActionAgent, a state machine) and recycles them.
//
// Storage: one list per update phase, in insertion order, holding every bound action (running,
// done, stopped or not yet started); and a cache of recycled actions per run-time class, taken
// last in, first out. Every action object is in exactly one of these places. The lists and the
// cache keep their capacity, so once a manager has seen each class, creating, running and
// recycling its actions allocates nothing.
//
// While enabled, the four phase methods are registered with the application's per-frame
// registries (AppLoop): Update and LateUpdate with the scaled frame time, FixedUpdate and
// LateFixedUpdate with the fixed step. A pass visits the actions that were in its list when it
// began; one created during the pass is first visited by the next pass of its phase.
//
//   ActionManager manager;
//   manager.Init();
//   ActionHandle wait = manager.CreateAction(ActionWait::StaticType(), agent, false, onDone);
//   wait.GetArgs<ActionWait::Args>()->Duration = 2.0f;
//   wait.Start();

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "framework/action/action_base.h"
#include "framework/action/action_handle.h"
#include "framework/action/e_action_update_phase.h"

namespace Framework {

class ActionManager {
 public:
  using ActionList = std::vector<std::shared_ptr<ActionBase>>;

  ActionManager() = default;
  // Unregisters and drops every action.
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Enables the manager and cancels a pending tear-down; true.
  bool Init();
  void Enable(bool enable);
  bool IsEnabled() const { return mEnable; }
  // Requests the tear-down, done at the end of the next LateUpdate pass.
  void Destroy() { mWillDestroy = true; }
  bool WillDestroy() const { return mWillDestroy; }
  // Disables the manager, clears every action (nothing goes to the cache) and empties the cache.
  void DestroyImmediate();

  // A bound action of `actionType` (a concrete class derived from ActionBase; anything else
  // raises FrameworkException), not started.
  ActionHandle CreateAction(const Engine::TypeInfo& actionType,
                            std::shared_ptr<Engine::Object> target, bool autoRelease,
                            ActionHandle::Callback onComplete = nullptr);
  std::shared_ptr<ActionBase> CreateActionInternal(const Engine::TypeInfo& actionType,
                                                   std::shared_ptr<Engine::Object> target,
                                                   bool autoRelease);
  template <class T>
  ActionHandle CreateAction(std::shared_ptr<Engine::Object> target, bool autoRelease = false,
                            ActionHandle::Callback onComplete = nullptr) {
    return CreateAction(T::StaticType(), std::move(target), autoRelease, std::move(onComplete));
  }

  // Appends the action to the list of its phase.
  void RunAction(std::shared_ptr<ActionBase> act);
  // Files a cleared action under its run-time class; a composite's sub-action list is emptied.
  void CacheAction(std::shared_ptr<ActionBase> act);

  // The phase methods that the registries call.
  void Update();
  void FixedUpdate();
  void LateUpdate();
  void LateFixedUpdate();
  // One pass over a phase list with the given step.
  void UpdateActions(EActionUpdatePhase phase, float dt);

  // For tests and tools: the actions bound in a phase, and the recycled ones of a class.
  const ActionList& RunningActions(EActionUpdatePhase phase) const;
  std::size_t CachedCount(const Engine::TypeInfo& actionType) const;

 private:
  void Register();
  void Unregister();
  // Carries out the requests of one action, then advances it by `step`; true when it was
  // recycled.
  bool ProcessRequests(ActionList& list, std::size_t index, float step);

  std::array<ActionList, static_cast<std::size_t>(EActionUpdatePhase::Num)> mRunningActions;
  std::unordered_map<const Engine::TypeInfo*, ActionList> mCachedActions;
  bool mWillDestroy = false;
  bool mEnable = false;
};

}  // namespace Framework
