#pragma once
// One queued operation of a channel: a handle that the node owns, and the callback to run when
// the operation completes with success.

#include <memory>

#include "engine/core/delegate.h"
#include "framework/async/async_op_ref.h"

namespace Framework {

class AsyncOpBase;

using AsyncOpCallback = Engine::Delegate<void()>;

class AsyncOpNode {
 public:
  AsyncOpNode() = default;
  // Takes a new reference on `op`; `onComplete` may be empty.
  AsyncOpNode(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete);

  bool Valid() const { return mOpRef.Valid(); }
  const AsyncOpRef& OpRef() const { return mOpRef; }

  // Starts the operation from None; nothing for an empty node.
  void Execute();
  // The operation's Update; true for an empty node.
  bool Update();
  float Progress() const { return mOpRef.Progress(); }
  // Runs the callback if the operation succeeded, then releases the node's reference and leaves
  // the node empty. The reference is released also when the callback throws.
  void Complete();

 private:
  AsyncOpRef mOpRef;
  AsyncOpCallback mOnComplete;
};

}  // namespace Framework
