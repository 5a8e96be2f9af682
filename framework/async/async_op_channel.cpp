// The queue is a ring over `mOps`, whose size is zero or a power of two: `mOpsCount` nodes from
// `mOpsHead` onwards, wrapping. Slots are reused as the queue turns over, so a channel in steady
// use does not allocate; the ring only doubles when a push finds it full.

#include "framework/async/async_op_channel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Framework {

namespace {

constexpr std::size_t kInitialSlots = 8;

}  // namespace

void AsyncOpChannel::PushOp(std::shared_ptr<AsyncOpBase> r, AsyncOpCallback onComplete) {
  if (!r) return;
  if (static_cast<std::size_t>(mOpsCount) == mOps.size()) Grow();
  Slot(mOpsCount) = AsyncOpNode(std::move(r), std::move(onComplete));
  ++mOpsCount;
}

void AsyncOpChannel::ExecuteNext() {
  // Only Update calls this with the channel idle; a call while a node runs would lose that node.
  if (mOpsCount <= 0 || mExecutingOp.Valid()) return;
  mExecutingOp = std::move(Slot(0));  // leaves the slot empty
  mOpsHead =
      static_cast<std::int32_t>((static_cast<std::size_t>(mOpsHead) + 1) & (mOps.size() - 1));
  --mOpsCount;
  mExecutingOp.Execute();
}

void AsyncOpChannel::Update() {
  if (!mExecutingOp.Valid()) {
    ExecuteNext();
    if (!mExecutingOp.Valid()) return;
  }
  if (!mExecutingOp.Update()) return;
  // Counted before the callback runs, so that a throwing callback does not lose the count; the
  // next operation then starts in the next frame.
  ++mCompletedProgressOpCount;
  mExecutingOp.Complete();
  ExecuteNext();
}

float AsyncOpChannel::Progress() const {
  if (mOpsCount <= 0) return 1.0f;
  if (mRecordProgressOpCount <= 0) return 1.0f;
  if (mCompletedProgressOpCount >= mRecordProgressOpCount) return 1.0f;
  if (mCompletedProgressOpCount < 0) return 0.0f;
  if (!mExecutingOp.Valid()) return 0.0f;
  return (mExecutingOp.Progress() + static_cast<float>(mCompletedProgressOpCount)) /
         static_cast<float>(mRecordProgressOpCount);
}

bool AsyncOpChannel::ProgressCompleted() const {
  return mOpsCount <= 0 || mRecordProgressOpCount <= 0 ||
         mCompletedProgressOpCount >= mRecordProgressOpCount;
}

AsyncOpNode& AsyncOpChannel::Slot(std::int32_t position) {
  return mOps[(static_cast<std::size_t>(mOpsHead) + static_cast<std::size_t>(position)) &
              (mOps.size() - 1)];
}

void AsyncOpChannel::Grow() {
  std::vector<AsyncOpNode> grown(std::max(kInitialSlots, mOps.size() * 2));
  for (std::int32_t i = 0; i < mOpsCount; ++i)
    grown[static_cast<std::size_t>(i)] = std::move(Slot(i));
  mOps = std::move(grown);
  mOpsHead = 0;
}

}  // namespace Framework
