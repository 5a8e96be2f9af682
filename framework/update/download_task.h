#pragma once
// Fetches one file into the application's data folder. The body streams into a hidden temporary
// file beside the target; only when the transfer succeeded and the expected length and hash (if
// given) match is it flushed (unless the caller flushes, see EFlush) and renamed over the target. On any failure the target stays as it
// was, the temporary file goes, the task fails and one console line names the file and why.
// The Result is the target path either way.
//
//   auto task = Framework::DownloadTask::Create();
//   task->SetArgs(" https://cdn.example.org/res/a.bundle ", dataRoot + "/assets/v7/res/a.bundle");
//   task->SetExpected(length, blake2bHex);   // optional
//   pipeline.PushOp(task);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/relative_path.h"
#include "framework/async/async_op_base.h"
#include "framework/update/download_args.h"

namespace Engine {
class WebRequest;
}

namespace Framework {

class DownloadSink;

class DownloadTask final : public AsyncOpBase {
  ENGINE_OBJECT(DownloadTask)

 public:
  // Who makes the file durable: the task, before it succeeds, or the caller, who flushes a
  // whole batch at once (Engine::DataFolder::SyncFiles) before anything relies on it surviving
  // a power loss.
  enum class EFlush { EachFile, ByCaller };

  static std::shared_ptr<DownloadTask> Create();
  // A task for `args`: address trimmed, path unchanged, and the length and hash checked when a
  // hash is given.
  static std::shared_ptr<DownloadTask> Create(const DownloadArgs& args,
                                              EFlush flush = EFlush::EachFile);

  DownloadTask();
  ~DownloadTask() override;

  // Stores the address without surrounding white space, and the target path.
  void SetArgs(std::string_view url, std::string_view localPath);
  // The body must be exactly `length` bytes with this lowercase hex BLAKE2b-256; an empty hash
  // checks nothing.
  void SetExpected(std::int64_t length, std::string_view hash);
  void SetFlush(EFlush flush) { mFlush = flush; }

  const std::string& Url() const { return mUrl; }
  const std::string& LocalPath() const { return mLocalPath; }

  std::string Desc() const override { return {}; }
  // The transfer's download progress; 1 once succeeded, 0 while no transfer runs.
  float Progress() const override;
  // Also fails a transfer too slow to finish: over each stall window of the manager
  // (DownloadManager::StallTimeout), measured on the application's unscaled clock, it must
  // receive something, and on average at least the build's DownloadMinimumBytesPerSecond.
  bool Update() override;

  // Fails the task for `reason`: a running transfer ends, one not yet started never starts.
  // Nothing for a task that is done.
  void Abort(std::string_view reason);

 protected:
  void OnInit() override {}
  // Ends a running transfer and removes its temporary file.
  void OnDestroy() override;
  // Starts the transfer. An empty address or path, or a path outside the data folder, fails
  // the task at once without a transfer.
  bool OnExecute() override;

 private:
  // The target below the data folder, or empty with the reason in `why`.
  std::optional<Engine::RelativePath> Target(std::string& why) const;
  void DownloadOperationCompleted(Engine::WebRequest& request);
  // Why the finished transfer cannot be taken; empty when it can.
  std::string CheckTransfer(const Engine::WebRequest& request);
  void CheckRate();
  void Fail(std::string_view reason);
  void EndTransfer();

  std::string mUrl;
  std::string mLocalPath;
  std::int64_t mExpectedLength = 0;
  std::string mExpectedHash;
  EFlush mFlush = EFlush::EachFile;
  std::shared_ptr<Engine::WebRequest> mWebRequest;
  std::shared_ptr<DownloadSink> mSink;
  std::uint64_t mWindowStartReceived = 0;
  double mWindowStart = 0;  // unscaled seconds since the start of the app
};

}  // namespace Framework
