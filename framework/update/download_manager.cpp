// The pipeline and the stall setting live in one block that the application loop's update
// callback owns; the manager only watches it. Dropping the loop's callbacks (AppLoop::Reset,
// which AppEntry::Reset calls) therefore also drops the pipeline and its queued tasks, and the
// next use starts afresh, registered again.

#include "framework/update/download_manager.h"

#include <memory>
#include <utility>

#include "framework/async/app_loop.h"
#include "framework/async/async_op_dummy.h"
#include "framework/res/res_define.h"
#include "framework/update/download_task.h"

namespace Framework {

namespace {

struct ManagerState {
  std::unique_ptr<AsyncOpPipeline> pipeline =
      std::make_unique<AsyncOpPipeline>(ResDefine::DownloadChannelCount);
  std::chrono::seconds stallTimeout = DownloadManager::DefaultStallTimeout;
};

std::weak_ptr<ManagerState>& Watched() {
  static std::weak_ptr<ManagerState> sState;
  return sState;
}

ManagerState& State() {
  if (auto state = Watched().lock()) return *state;
  auto state = std::make_shared<ManagerState>();
  AppLoop::RegisterUpdate(AppCallback([state] { state->pipeline->Update(); }));
  Watched() = state;
  return *state;
}

}  // namespace

AsyncOpRef DownloadManager::DownloadFile(std::string_view url, std::string_view localPath,
                                         AsyncOpCallback onComplete) {
  auto task = DownloadTask::Create();
  task->SetArgs(url, localPath);
  AsyncOpRef handle(task);
  Pipeline().PushOp(std::move(task), std::move(onComplete));
  return handle;
}

AsyncOpRef DownloadManager::DownloadFiles(std::span<const DownloadArgs> list,
                                          DownloadTask::EFlush flush) {
  if (list.empty()) return AsyncOpRef::Null;
  auto batch = AsyncOpDummy::Create();
  for (const DownloadArgs& args : list) batch->AddDependent(DownloadTask::Create(args, flush));
  AsyncOpRef handle(batch);
  Pipeline().PushOp(std::move(batch));
  return handle;
}

std::chrono::seconds DownloadManager::StallTimeout() {
  const auto state = Watched().lock();
  return state ? state->stallTimeout : DefaultStallTimeout;
}

void DownloadManager::SetStallTimeout(std::chrono::seconds timeout) {
  State().stallTimeout = timeout;
}

AsyncOpPipeline& DownloadManager::Pipeline() {
  return *State().pipeline;
}

void DownloadManager::Reset() {
  const auto state = Watched().lock();
  if (!state) return;
  state->pipeline = std::make_unique<AsyncOpPipeline>(ResDefine::DownloadChannelCount);
  state->stallTimeout = DefaultStallTimeout;
}

}  // namespace Framework
