#include "framework/input/android_back_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/loop/runtime.h"
#include "framework/core/framework_exception.h"

ENGINE_REGISTER(Framework::AndroidBackManager, "Framework.AndroidBackManager", Framework,
                .AsStatic())

namespace Framework {

namespace {

struct State {
  bool m_Enable = true;
  int m_Handle = 0;
  std::vector<std::shared_ptr<AndroidBackAction>> m_Actions;  // registration order
};

// Never destroyed: handlers still registered at exit must not outlive what their actions use.
State& Back() {
  static State* sState = new State;
  return *sState;
}

// Without a current runtime there is no input to ask, and the key counts as not pressed.
bool BackKeyWentDown() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime && runtime->GetInput().GetKeyDown(Engine::KeyCode::Escape);
}

}  // namespace

void AndroidBackManager::Init() {
  Enable();
  Clear();
}

void AndroidBackManager::Destroy() {
  Enable();
  Clear();
}

void AndroidBackManager::Update() {
  State& state = Back();
  if (!BackKeyWentDown() || !state.m_Enable || state.m_Actions.empty()) return;
  // Copies: the action may unregister its handler or replace its own callback while it runs.
  const std::shared_ptr<AndroidBackAction> top = state.m_Actions.back();
  // Returns without looking further down the stack, so a lower handler never runs in place of the
  // top one.
  if (!top->Enable || !top->Action) return;
  const AndroidBackAction::Callback action = top->Action;
  action();
}

void AndroidBackManager::Enable() {
  Back().m_Enable = true;
}

void AndroidBackManager::Disable() {
  Back().m_Enable = false;
}

int AndroidBackManager::RegisterAction(std::shared_ptr<AndroidBackAction> action) {
  if (!action) throw FrameworkException("The back-key action to register is null.");
  State& state = Back();
  // Incremented before use: the first handle is 1, and 0 stays free to mean never registered.
  action->mHandleIndex = ++state.m_Handle;
  state.m_Actions.push_back(std::move(action));
  return state.m_Handle;
}

void AndroidBackManager::UnRegisterActionForHandle(int handle) {
  auto& actions = Back().m_Actions;
  auto found = std::find_if(actions.begin(), actions.end(), [handle](const auto& action) {
    return action->mHandleIndex == handle;
  });
  if (found != actions.end()) actions.erase(found);
}

// The handle counter keeps running: a screen still holding a handle from before the Clear must
// not remove the handler that is registered next when it closes.
void AndroidBackManager::Clear() {
  Back().m_Actions.clear();
}

}  // namespace Framework
