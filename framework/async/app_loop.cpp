/*
 * Holds the one process-wide loop state, a pipeline and four callback lists, behind static
 * functions. Registration only edits a list; callbacks run when the owner of the frame calls the
 * Invoke functions, which all go through InvokeActions. The pipeline likewise advances only
 * through UpdatePipeline. There is no locking here, so calls from several threads need their own
 * ordering.
 */
#include "framework/async/app_loop.h"

#include <exception>
#include <string>

#include "engine/core/console.h"
#include "engine/core/multicast_delegate.h"

namespace Framework {

namespace {

using CallbackList = Engine::MulticastDelegate<void()>;

struct LoopState {
  std::unique_ptr<AsyncOpPipeline> pipeline = std::make_unique<AsyncOpPipeline>(1);
  CallbackList onUpdates;
  CallbackList onFixedUpdates;
  CallbackList onLateUpdates;
  CallbackList onLateFixedUpdates;
};

// Built on first use, so callbacks can be registered even during static initialisation, whatever
// the order of the source files.
LoopState& State() {
  static LoopState sState;
  return sState;
}

void InvokeActions(const CallbackList& list) {
  // The try block sits inside the loop body, so a throwing callback ends only its own call and the
  // later ones still run.
  list.ForEach([](const AppCallback& callback) {
    try {
      callback();
    } catch (const std::exception& error) {
      Engine::Console::LogError(std::string("per-frame callback failed: ") + error.what());
    } catch (...) {
      Engine::Console::LogError("per-frame callback failed with an unknown exception");
    }
  });
}

}  // namespace

AsyncOpRef AppLoop::ExecuteAsyncOp(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete) {
  // `op` is copied into the pipeline first and moved into the handle afterwards; the other way
  // round, a null pointer would be pushed.
  State().pipeline->PushOp(op, std::move(onComplete));
  return AsyncOpRef(std::move(op));
}

AsyncOpPipeline& AppLoop::Pipeline() { return *State().pipeline; }

void AppLoop::RegisterUpdate(AppCallback callback) { State().onUpdates.Add(std::move(callback)); }
void AppLoop::RegisterFixedUpdate(AppCallback callback) {
  State().onFixedUpdates.Add(std::move(callback));
}
void AppLoop::RegisterLateUpdate(AppCallback callback) {
  State().onLateUpdates.Add(std::move(callback));
}
void AppLoop::RegisterLateFixedUpdate(AppCallback callback) {
  State().onLateFixedUpdates.Add(std::move(callback));
}
void AppLoop::UnRegisterUpdate(const AppCallback& callback) {
  State().onUpdates.RemoveFirst(callback);
}
void AppLoop::UnRegisterFixedUpdate(const AppCallback& callback) {
  State().onFixedUpdates.RemoveFirst(callback);
}
void AppLoop::UnRegisterLateUpdate(const AppCallback& callback) {
  State().onLateUpdates.RemoveFirst(callback);
}
void AppLoop::UnRegisterLateFixedUpdate(const AppCallback& callback) {
  State().onLateFixedUpdates.RemoveFirst(callback);
}

void AppLoop::UpdatePipeline() { State().pipeline->Update(); }
void AppLoop::InvokeUpdates() { InvokeActions(State().onUpdates); }
void AppLoop::InvokeFixedUpdates() {
  InvokeActions(State().onFixedUpdates);
  InvokeActions(State().onLateFixedUpdates);
}
void AppLoop::InvokeLateUpdates() { InvokeActions(State().onLateUpdates); }

std::size_t AppLoop::UpdateCount() { return State().onUpdates.Count(); }

// Replacing the pipeline destroys the old one, so a reference obtained from Pipeline() earlier
// must not be used after this.
void AppLoop::Reset() {
  LoopState& state = State();
  state.onUpdates.Clear();
  state.onFixedUpdates.Clear();
  state.onLateUpdates.Clear();
  state.onLateFixedUpdates.Clear();
  state.pipeline = std::make_unique<AsyncOpPipeline>(1);
}

}  // namespace Framework
