#pragma once
// The application's own frame work below the application root: the one-channel application
// pipeline and the four registries of per-frame callbacks. The root (AppEntry) offers the same
// operations to the game and forwards them here; modules beneath the root (resources, transport,
// data tables) call this class directly, since the root sits above them.
//
// A pass runs over the registry as it was when the pass began: registering or unregistering
// during a pass takes effect from the next pass, so a callback removed meanwhile still runs in
// it and one added first runs in the next. The registry is shared copy-on-write with the pass,
// so a steady pass neither copies nor allocates; only a change made during a pass copies it.

#include <cstddef>
#include <memory>

#include "engine/core/delegate.h"
#include "framework/async/async_op_pipeline.h"
#include "framework/async/async_op_ref.h"

namespace Framework {

using AppCallback = Engine::Delegate<void()>;

class AppLoop {
 public:
  // Pushes `op` into the one-channel application pipeline, behind everything already queued
  // there; `onComplete` runs only when it succeeds. The returned handle owns one reference.
  static AsyncOpRef ExecuteAsyncOp(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete = nullptr);
  static AsyncOpPipeline& Pipeline();

  // Registration appends; unregistration removes the first entry with the same identity and
  // does nothing when there is none.
  static void RegisterUpdate(AppCallback callback);
  static void RegisterFixedUpdate(AppCallback callback);
  static void RegisterLateUpdate(AppCallback callback);
  static void RegisterLateFixedUpdate(AppCallback callback);
  static void UnRegisterUpdate(const AppCallback& callback);
  static void UnRegisterFixedUpdate(const AppCallback& callback);
  static void UnRegisterLateUpdate(const AppCallback& callback);
  static void UnRegisterLateFixedUpdate(const AppCallback& callback);

  // The passes. A callback that throws is logged with its message and the pass goes on.
  static void UpdatePipeline();
  static void InvokeUpdates();
  static void InvokeFixedUpdates();      // the fixed callbacks, then the late fixed ones
  static void InvokeLateUpdates();

  static std::size_t UpdateCount();
  // Drops every callback and empties the pipeline, for the root's tear-down and for tests.
  static void Reset();
};

}  // namespace Framework
