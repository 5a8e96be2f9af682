#include "framework/action/action_manager.h"

#include <string>

#include "engine/loop/runtime.h"
#include "framework/action/action_composite.h"
#include "framework/async/app_loop.h"
#include "framework/core/framework_exception.h"

namespace Framework {

namespace {

float FrameTime() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? static_cast<float>(runtime->GetTime().DeltaTime()) : 0.0f;
}

float FixedTime() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? static_cast<float>(runtime->GetTime().FixedDeltaTime()) : 0.0f;
}

std::size_t Index(EActionUpdatePhase phase) {
  return static_cast<std::size_t>(phase);
}

}  // namespace

ActionManager::~ActionManager() {
  DestroyImmediate();
}

bool ActionManager::Init() {
  Enable(true);
  mWillDestroy = false;
  return true;
}

void ActionManager::Enable(bool enable) {
  if (enable == mEnable) return;
  mEnable = enable;
  if (enable) {
    Register();
  } else {
    Unregister();
  }
}

void ActionManager::DestroyImmediate() {
  Enable(false);
  for (ActionList& list : mRunningActions) {
    // The list is taken first: clearing may run code that reaches this manager again.
    ActionList actions;
    actions.swap(list);
    for (const std::shared_ptr<ActionBase>& act : actions) act->ClearImmediate();
  }
  mCachedActions.clear();
  mWillDestroy = false;
}

ActionHandle ActionManager::CreateAction(const Engine::TypeInfo& actionType,
                                         std::shared_ptr<Engine::Object> target, bool autoRelease,
                                         ActionHandle::Callback onComplete) {
  return ActionHandle(CreateActionInternal(actionType, std::move(target), autoRelease),
                      std::move(onComplete));
}

std::shared_ptr<ActionBase> ActionManager::CreateActionInternal(
    const Engine::TypeInfo& actionType, std::shared_ptr<Engine::Object> target, bool autoRelease) {
  std::shared_ptr<ActionBase> act;
  auto cached = mCachedActions.find(&actionType);
  if (cached != mCachedActions.end() && !cached->second.empty()) {
    act = std::move(cached->second.back());
    cached->second.pop_back();
  } else {
    if (!actionType.IsAssignableTo(ActionBase::StaticType()) || !actionType.CanCreate()) {
      throw FrameworkException("ActionManager.CreateAction: " + actionType.FullName() +
                               " is not an action class that can be created.");
    }
    act = std::static_pointer_cast<ActionBase>(actionType.CreateInstance());
  }
  act->Init(this, std::move(target), autoRelease);
  return act;
}

void ActionManager::RunAction(std::shared_ptr<ActionBase> act) {
  mRunningActions[Index(act->UpdatePhase())].push_back(std::move(act));
}

void ActionManager::CacheAction(std::shared_ptr<ActionBase> act) {
  if (auto* composite = dynamic_cast<ActionComposite*>(act.get())) composite->ClearSubAction();
  mCachedActions[&act->GetType()].push_back(std::move(act));
}

void ActionManager::Update() {
  UpdateActions(EActionUpdatePhase::Update, FrameTime());
}

void ActionManager::FixedUpdate() {
  UpdateActions(EActionUpdatePhase::FixedUpdate, FixedTime());
}

void ActionManager::LateUpdate() {
  UpdateActions(EActionUpdatePhase::LateUpdate, FrameTime());
  if (mWillDestroy) DestroyImmediate();
}

void ActionManager::LateFixedUpdate() {
  UpdateActions(EActionUpdatePhase::LateFixedUpdate, FixedTime());
}

// Cleared actions leave holes that are closed once the pass is over, so that the pass never
// moves an entry it has yet to visit; actions appended meanwhile wait behind the holes. The
// list may grow under any call the pass makes (and empties at a tear-down), so its size is read
// afresh for each entry.
void ActionManager::UpdateActions(EActionUpdatePhase phase, float dt) {
  ActionList& list = mRunningActions[Index(phase)];
  const std::size_t count = list.size();
  const float step = ActionBase::StepOf(dt);
  bool cleared = false;
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    ActionBase& act = *list[i];
    if (!act.HasRequests()) {
      act.Advance(step);
    } else {
      cleared |= ProcessRequests(list, i, step);
    }
  }
  if (cleared) std::erase(list, nullptr);
}

bool ActionManager::ProcessRequests(ActionList& list, std::size_t index, float step) {
  ActionBase& act = *list[index];
  if (act.WillStop && act.Status == EActionStatus::Running) {
    act.OnStop();
    act.Status = EActionStatus::None;
    act.WillStop = false;
  }
  if (act.WillClear) {
    std::shared_ptr<ActionBase> cleared = std::move(list[index]);
    cleared->ClearImmediate();
    CacheAction(std::move(cleared));
    return true;
  }
  if (act.WillStart) act.StartImmediate();
  act.Advance(step);
  return false;
}

const ActionManager::ActionList& ActionManager::RunningActions(EActionUpdatePhase phase) const {
  return mRunningActions[Index(phase)];
}

std::size_t ActionManager::CachedCount(const Engine::TypeInfo& actionType) const {
  auto cached = mCachedActions.find(&actionType);
  return cached == mCachedActions.end() ? 0 : cached->second.size();
}

void ActionManager::Register() {
  AppLoop::RegisterUpdate(AppCallback::Bind(this, &ActionManager::Update));
  AppLoop::RegisterFixedUpdate(AppCallback::Bind(this, &ActionManager::FixedUpdate));
  AppLoop::RegisterLateUpdate(AppCallback::Bind(this, &ActionManager::LateUpdate));
  AppLoop::RegisterLateFixedUpdate(AppCallback::Bind(this, &ActionManager::LateFixedUpdate));
}

void ActionManager::Unregister() {
  AppLoop::UnRegisterUpdate(AppCallback::Bind(this, &ActionManager::Update));
  AppLoop::UnRegisterFixedUpdate(AppCallback::Bind(this, &ActionManager::FixedUpdate));
  AppLoop::UnRegisterLateUpdate(AppCallback::Bind(this, &ActionManager::LateUpdate));
  AppLoop::UnRegisterLateFixedUpdate(AppCallback::Bind(this, &ActionManager::LateFixedUpdate));
}

}  // namespace Framework
