/*
 * Walks an operation's dependency tree with an explicit stack and hands each operation,
 * dependencies first, to the channels in round-robin order. The position in that round carries
 * over from one push to the next, so a new tree continues where the last one ended. Update then
 * advances the channels, while UpdateProgress averages the ones that took part in a recorded batch
 * and decides whether the change is worth announcing. Starting a batch resets the announcing
 * state, and must come before the pushes it is to measure.
 */
#include "framework/async/async_op_pipeline.h"

#include <algorithm>
#include <cmath>

#include "framework/async/async_op_base.h"
#include "framework/core/framework_exception.h"

namespace Framework {

namespace {

constexpr const char* kBadChannelCount = "AsyncOpPipeline: the channel count must be positive";
constexpr const char* kNullOp = "AsyncOpPipeline.PushOp: the operation is null";
constexpr const char* kEmptyDependency =
    "AsyncOpPipeline.PushOp: the operation has an empty dependency handle";
constexpr const char* kDependencyCycle =
    "AsyncOpPipeline.PushOp: the operation depends on itself through its dependencies";
constexpr const char* kBadChannelIndex = "AsyncOpPipeline.Channel: the index is out of range";

// Progress is announced when it moved by at least a step, and as complete above the threshold.
constexpr float kProgressStep = 0.001f;
constexpr float kCompleteThreshold = 0.999f;

}  // namespace

AsyncOpPipeline::AsyncOpPipeline(std::int32_t seqCount) {
  if (seqCount <= 0) throw FrameworkException(kBadChannelCount);
  mChannels.reserve(static_cast<std::size_t>(seqCount));
  for (std::int32_t index = 0; index < seqCount; ++index) mChannels.emplace_back(index);
}

void AsyncOpPipeline::PushOp(std::shared_ptr<AsyncOpBase> r, AsyncOpCallback onComplete) {
  if (!r) throw FrameworkException(kNullOp);
  // Depth first without recursion, so that a deep chain cannot exhaust the stack; the walk is
  // also the current path, which is how a cycle is caught.
  mPushPath.clear();
  // The frame points at the local `r`, so `r` must not be moved from before the walk is over.
  mPushPath.push_back({&r, 0});
  for (;;) {
    PushFrame& top = mPushPath.back();
    const std::vector<AsyncOpRef>& dependencies = (*top.op)->Dependencies();
    if (top.nextDependency < dependencies.size()) {
      // The index advances before the call because PushDependency may grow the vector and leave
      // `top` dangling; nothing reads `top` after it.
      PushDependency(dependencies[top.nextDependency++]);
      continue;
    }
    // The root is left for the end because it alone carries the callback.
    if (mPushPath.size() == 1) break;
    PushIntoNextChannel(std::shared_ptr<AsyncOpBase>(*top.op), nullptr);
    mPushPath.pop_back();
  }
  mPushPath.clear();
  PushIntoNextChannel(std::move(r), std::move(onComplete));
}

void AsyncOpPipeline::PushDependency(const AsyncOpRef& dependency) {
  if (!dependency.Valid()) throw FrameworkException(kEmptyDependency);
  const AsyncOpBase* op = dependency.Op().get();
  // Searches the current path alone, so a dependency shared by two branches is no cycle and is
  // queued once per branch.
  const bool onPath = std::any_of(mPushPath.begin(), mPushPath.end(),
                                  [op](const PushFrame& frame) { return frame.op->get() == op; });
  if (onPath) throw FrameworkException(kDependencyCycle);
  mPushPath.push_back({&dependency.Op(), 0});
}

void AsyncOpPipeline::PushIntoNextChannel(std::shared_ptr<AsyncOpBase>&& op,
                                          AsyncOpCallback&& onComplete) {
  mChannels[static_cast<std::size_t>(mCurChannelIndex)].PushOp(std::move(op),
                                                               std::move(onComplete));
  mCurChannelIndex = (mCurChannelIndex + 1) % ChannelCount();
}

void AsyncOpPipeline::Update() {
  for (AsyncOpChannel& channel : mChannels) channel.Update();
}

void AsyncOpPipeline::StartRecordProgress(float minProgress, float maxProgress) {
  for (AsyncOpChannel& channel : mChannels) channel.StartRecordProgress();
  mProgressCompleted = false;
  // A start of -1 makes the first reading count as a change even at 0: the difference is 1.
  mLastProgress = -1.0f;
  mRecordProgressRange = {minProgress, maxProgress};
}

void AsyncOpPipeline::EndRecordProgress() {
  for (AsyncOpChannel& channel : mChannels) channel.EndRecordProgress();
}

bool AsyncOpPipeline::UpdateProgress() {
  if (mProgressCompleted) return false;
  float sum = 0.0f;
  int recorded = 0;
  for (const AsyncOpChannel& channel : mChannels) {
    if (channel.RecordProgressOpCount() <= 0) continue;
    sum += channel.Progress();
    ++recorded;
  }
  if (recorded == 0) return false;
  const float average = sum / static_cast<float>(recorded);
  mProgress = average;
  mScaledProgress = GetScaledProgress(average);
  if (average > kCompleteThreshold) {
    mScaledProgress = mRecordProgressRange.second;
    mProgress = 1.0f;
    mProgressCompleted = true;
    return true;
  }
  // Compared with the last announced value, not the last reading, so slow steps of 0.0004 add up
  // until the third, at 0.0012, is announced.
  if (std::abs(average - mLastProgress) < kProgressStep) return false;
  mLastProgress = average;
  return true;
}

float AsyncOpPipeline::GetScaledProgress(float p) const {
  const auto [minimum, maximum] = mRecordProgressRange;
  return minimum + (maximum - minimum) * p;
}

const AsyncOpChannel& AsyncOpPipeline::Channel(std::int32_t index) const {
  if (index < 0 || index >= ChannelCount()) throw FrameworkException(kBadChannelIndex);
  return mChannels[static_cast<std::size_t>(index)];
}

}  // namespace Framework
