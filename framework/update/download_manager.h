#pragma once
// Fetches files into the application's data folder on a pipeline of 16 channels, so that up to
// 16 transfers run at once (the web client opens at most 6 connections to one host). The pipeline
// advances every frame through the application loop, from its first use. A batch is one aggregate
// operation that waits for all of its tasks and fails when any of them failed; a user that queues
// the aggregate in its own pipeline drives the same tasks again, which the operation rules make
// harmless. Main thread only.
//
//   AsyncOpRef batch = Framework::DownloadManager::DownloadFiles(fetches);
//   myPipeline.PushOp(batch.Op(), onBatchDone);   // or just watch batch.Done()

#include <chrono>
#include <span>
#include <string_view>

#include "framework/async/async_op_node.h"
#include "framework/async/async_op_pipeline.h"
#include "framework/async/async_op_ref.h"
#include "framework/update/download_args.h"
#include "framework/update/download_task.h"

namespace Framework {

class DownloadManager {
 public:
  static constexpr std::chrono::seconds DefaultStallTimeout{30};

  DownloadManager() = delete;

  // One task, queued with `onComplete` (run on success); the handle owns one reference.
  static AsyncOpRef DownloadFile(std::string_view url, std::string_view localPath,
                                 AsyncOpCallback onComplete = nullptr);
  // One task per entry, in order, grouped under an AsyncOpDummy that is queued after them; the
  // handle owns one reference on the aggregate. An empty list gives AsyncOpRef::Null. `flush`
  // says who makes the files durable (DownloadTask::EFlush).
  static AsyncOpRef DownloadFiles(std::span<const DownloadArgs> list,
                                  DownloadTask::EFlush flush = DownloadTask::EFlush::EachFile);

  // The window over which a transfer's rate is measured: one that receives nothing in it, or
  // less than the build's DownloadMinimumBytesPerSecond on average, fails.
  static std::chrono::seconds StallTimeout();
  static void SetStallTimeout(std::chrono::seconds timeout);

  // The download pipeline, made and registered with the application loop on first use.
  static AsyncOpPipeline& Pipeline();
  // Drops the pipeline with its queued tasks and restores the stall time-out. AppLoop::Reset
  // (and so AppEntry::Reset) does the same.
  static void Reset();
};

}  // namespace Framework
