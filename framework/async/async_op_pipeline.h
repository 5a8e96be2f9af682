#pragma once
// A fixed number of channels; each pushed operation goes to the next channel in turn, after its
// dependencies, so that as many operations run side by side as there are channels. It also
// measures progress over a recorded batch of pushes and scales it into a range.
//
// Progress batch: StartRecordProgress(min, max); push; EndRecordProgress(); then each frame
// Update() and UpdateProgress(), announcing ScaledProgress() whenever UpdateProgress is true.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/async/async_op_channel.h"

namespace Framework {

class AsyncOpPipeline {
 public:
  // Throws FrameworkException when `seqCount` is not positive.
  explicit AsyncOpPipeline(std::int32_t seqCount);

  AsyncOpPipeline(const AsyncOpPipeline&) = delete;
  AsyncOpPipeline& operator=(const AsyncOpPipeline&) = delete;

  // Queues the dependency tree of `r` depth first, each operation after its own dependencies,
  // then `r` itself; `onComplete` runs when `r` completes with success. Throws FrameworkException
  // for a null `r`, an empty dependency handle or a dependency cycle; whatever was queued before
  // the error stays queued.
  void PushOp(std::shared_ptr<AsyncOpBase> r, AsyncOpCallback onComplete = nullptr);
  // Advances every channel once, in index order.
  void Update();

  void StartRecordProgress(float minProgress, float maxProgress);
  void EndRecordProgress();
  // Recomputes Progress and ScaledProgress; true when the owner should announce a change.
  bool UpdateProgress();
  float GetScaledProgress(float p) const;
  float Progress() const { return mProgress; }
  float ScaledProgress() const { return mScaledProgress; }

  std::int32_t ChannelCount() const { return static_cast<std::int32_t>(mChannels.size()); }
  const AsyncOpChannel& Channel(std::int32_t index) const;

 private:
  struct PushFrame {
    const std::shared_ptr<AsyncOpBase>* op;
    std::size_t nextDependency;
  };

  void PushDependency(const AsyncOpRef& dependency);
  void PushIntoNextChannel(std::shared_ptr<AsyncOpBase>&& op, AsyncOpCallback&& onComplete);

  std::int32_t mCurChannelIndex = 0;
  std::vector<AsyncOpChannel> mChannels;
  float mLastProgress = 0.0f;
  float mProgress = 0.0f;
  float mScaledProgress = 0.0f;
  bool mProgressCompleted = false;
  std::pair<float, float> mRecordProgressRange{0.0f, 0.0f};
  std::vector<PushFrame> mPushPath;  // the walk of PushOp, kept to reuse its storage
};

}  // namespace Framework
