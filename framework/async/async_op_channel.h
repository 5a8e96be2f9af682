#pragma once
// Runs its operations strictly one after another, first in first out, advancing the executing one
// once per frame; it finishes at most one operation per frame. It also counts completions for the
// progress batches of its pipeline.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/async/async_op_node.h"

namespace Framework {

class AsyncOpChannel {
 public:
  explicit AsyncOpChannel(std::int32_t index) : mIndex(index) {}

  AsyncOpChannel(AsyncOpChannel&&) noexcept = default;
  AsyncOpChannel& operator=(AsyncOpChannel&&) noexcept = default;
  AsyncOpChannel(const AsyncOpChannel&) = delete;
  AsyncOpChannel& operator=(const AsyncOpChannel&) = delete;

  // Queues `r` behind the others, taking a reference on it; a null `r` is ignored.
  void PushOp(std::shared_ptr<AsyncOpBase> r, AsyncOpCallback onComplete);
  // Starts the oldest queued operation when the channel is idle.
  void ExecuteNext();
  void Update();

  float Progress() const;
  bool ProgressCompleted() const;
  // Operations queued now count from below zero, so that only later pushes make the new batch.
  void StartRecordProgress() { mCompletedProgressOpCount = -mOpsCount; }
  void EndRecordProgress() { mRecordProgressOpCount = mOpsCount + mCompletedProgressOpCount; }

  std::int32_t RecordProgressOpCount() const { return mRecordProgressOpCount; }
  std::int32_t Index() const { return mIndex; }
  // Queued and not started; the executing operation is not counted.
  std::int32_t OpsCount() const { return mOpsCount; }
  const AsyncOpNode& ExecutingOp() const { return mExecutingOp; }

 private:
  AsyncOpNode& Slot(std::int32_t position);
  void Grow();

  std::vector<AsyncOpNode> mOps;
  std::int32_t mOpsHead = 0;
  std::int32_t mOpsCount = 0;
  std::int32_t mCompletedProgressOpCount = 0;
  std::int32_t mRecordProgressOpCount = 0;
  std::int32_t mIndex;
  AsyncOpNode mExecutingOp;
};

}  // namespace Framework
