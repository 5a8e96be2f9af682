/*
 * Holds the pipeline and the per-frame callback lists in one static state that all of AppLoop's
 * functions share. Registration edits the lists, while a pass runs over a copy in a common scratch
 * list, so callbacks may register, unregister or start another pass. Nothing here locks, so calls
 * must come from one thread.
 */
#include "framework/async/app_loop.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/console.h"

namespace Framework {

namespace {

using CallbackList = std::vector<AppCallback>;

struct LoopState {
  std::unique_ptr<AsyncOpPipeline> pipeline = std::make_unique<AsyncOpPipeline>(1);
  CallbackList onUpdates;
  CallbackList onFixedUpdates;
  CallbackList onLateUpdates;
  CallbackList onLateFixedUpdates;
  CallbackList tempInvokeActions;
};

LoopState& State() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static LoopState sState;
  return sState;
}

// Removes one entry only: a callback registered twice still runs once per pass after a single
// call.
void Unregister(CallbackList& list, const AppCallback& callback) {
  auto it = std::find(list.begin(), list.end(), callback);
  if (it != list.end()) list.erase(it);
}

// Each pass owns the slice from start to count. If an outer pass holds entries 0 to 2 and a
// callback starts a pass over two others, those occupy 3 and 4, run, and are erased before the
// outer pass goes on. The loop uses indexes because the nested insert may reallocate the list.
void InvokeActions(const CallbackList& list) {
  CallbackList& temp = State().tempInvokeActions;
  std::size_t start = temp.size();  // a pass started from inside a callback runs its own slice
  temp.insert(temp.end(), list.begin(), list.end());
  std::size_t count = temp.size();
  for (std::size_t i = start; i < count; ++i) {
    try {
      temp[i]();
    } catch (const std::exception& error) {
      Engine::Console::LogError(std::string("per-frame callback failed: ") + error.what());
    } catch (...) {
      Engine::Console::LogError("per-frame callback failed with an unknown exception");
    }
  }
  // Reached even after a callback throws, since the exception is caught inside the loop. Erasing
  // keeps the capacity for the next pass.
  temp.erase(temp.begin() + static_cast<std::ptrdiff_t>(start), temp.end());
}

}  // namespace

AsyncOpRef AppLoop::ExecuteAsyncOp(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete) {
  // The queue gets its copy of the pointer first; the next line moves op away and leaves it null.
  State().pipeline->PushOp(op, std::move(onComplete));
  return AsyncOpRef(std::move(op));
}

AsyncOpPipeline& AppLoop::Pipeline() { return *State().pipeline; }

void AppLoop::RegisterUpdate(AppCallback callback) { State().onUpdates.push_back(std::move(callback)); }
void AppLoop::RegisterFixedUpdate(AppCallback callback) {
  State().onFixedUpdates.push_back(std::move(callback));
}
void AppLoop::RegisterLateUpdate(AppCallback callback) {
  State().onLateUpdates.push_back(std::move(callback));
}
void AppLoop::RegisterLateFixedUpdate(AppCallback callback) {
  State().onLateFixedUpdates.push_back(std::move(callback));
}
void AppLoop::UnRegisterUpdate(const AppCallback& callback) { Unregister(State().onUpdates, callback); }
void AppLoop::UnRegisterFixedUpdate(const AppCallback& callback) {
  Unregister(State().onFixedUpdates, callback);
}
void AppLoop::UnRegisterLateUpdate(const AppCallback& callback) {
  Unregister(State().onLateUpdates, callback);
}
void AppLoop::UnRegisterLateFixedUpdate(const AppCallback& callback) {
  Unregister(State().onLateFixedUpdates, callback);
}

void AppLoop::UpdatePipeline() { State().pipeline->Update(); }
void AppLoop::InvokeUpdates() { InvokeActions(State().onUpdates); }
void AppLoop::InvokeFixedUpdates() {
  InvokeActions(State().onFixedUpdates);
  InvokeActions(State().onLateFixedUpdates);
}
void AppLoop::InvokeLateUpdates() { InvokeActions(State().onLateUpdates); }

std::size_t AppLoop::UpdateCount() { return State().onUpdates.size(); }

// The scratch list is left alone, because a pass that is still running indexes it and erases its
// own slice; callbacks already copied there still run. References obtained from Pipeline() end
// here.
void AppLoop::Reset() {
  LoopState& state = State();
  state.onUpdates.clear();
  state.onFixedUpdates.clear();
  state.onLateUpdates.clear();
  state.onLateFixedUpdates.clear();
  state.pipeline = std::make_unique<AsyncOpPipeline>(1);
}

}  // namespace Framework
