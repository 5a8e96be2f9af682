#include "framework/async/async_op_node.h"

#include <utility>

#include "framework/async/async_op_base.h"

namespace Framework {

AsyncOpNode::AsyncOpNode(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete)
    : mOpRef(std::move(op)), mOnComplete(std::move(onComplete)) {}

void AsyncOpNode::Execute() {
  if (mOpRef.Valid()) mOpRef.Op()->Execute();
}

bool AsyncOpNode::Update() {
  return !mOpRef.Valid() || mOpRef.Op()->Update();
}

void AsyncOpNode::Complete() {
  // Emptied first, so that a callback which reaches this node again finds nothing to complete.
  AsyncOpRef opRef = std::move(mOpRef);
  const AsyncOpCallback onComplete = std::move(mOnComplete);
  if (opRef.Succeeded() && onComplete) {
    try {
      onComplete();
    } catch (...) {
      opRef.Release();
      throw;
    }
  }
  opRef.Release();
}

}  // namespace Framework
