#pragma once
// The resource update: fetches the update host's file list and its signature, checks them and
// that the signed list belongs to the version the answer names (never one older than the
// installed version), asks before downloading the files that changed, and takes the new state,
// with version.txt written from the checked list, in one step that a kill cannot tear. Downloads land in a staging folder; only when every file arrived and
// passed its length and hash check are they moved under "res/", followed by the list and the
// version file, all under a journal (ResUpdateJournal) that the next start completes. Until
// that journal is written the installed state stays as it was.
//
//   auto update = AppEntry::ExecuteAsyncOp(HotUpdateOp::Create(), onDone);   // success only
//   ... update.Failed(): FailureReason() says why
//
// A version under review fetches nothing and succeeds. Downloads slower than the build's
// minimum rate fail, and the update as a whole fails past the build's deadline. Main thread
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/relative_path.h"
#include "engine/script/script_package.h"
#include "framework/async/async_op_base.h"
#include "framework/async/async_op_pipeline.h"
#include "framework/async/async_op_ref.h"
#include "framework/update/download_args.h"
#include "framework/update/remote_res_list.h"
#include "framework/update/update_staging.h"

namespace Framework {

class HotUpdateOp final : public AsyncOpBase {
  ENGINE_OBJECT(HotUpdateOp)

 public:
  static constexpr std::string_view SignatureSuffix = ".sig";
  // Bounds on the two answers that are held in memory: a list of many thousand files, and one
  // line of hex.
  static constexpr std::uint64_t MaxListBytes = std::uint64_t{8} << 20;
  static constexpr std::uint64_t MaxSignatureBytes = 1024;

  static std::shared_ptr<HotUpdateOp> Create();

  HotUpdateOp() = default;

  // The size text of the dialog: "{0}M" for totals above 0xFFFFF bytes, otherwise "{0}K",
  // both rounded down.
  static std::string DownLoadFileLength(std::span<const DownloadArgs> files);

  // The one-channel pipeline of the list requests and the downloads.
  static AsyncOpPipeline& DownloadPipeline();

  // The fetches of this update, once the list has been checked.
  const std::vector<DownloadArgs>& DownloadFiles() const { return mDownloadFiles; }
  // Why the update failed; empty unless it did.
  const std::string& FailureReason() const { return mFailureReason; }

  std::string Desc() const override { return {}; }
  // The recorded progress of the download pipeline.
  float Progress() const override;
  // Advances the download pipeline, then the operation.
  bool Update() override;

 protected:
  void OnInit() override {}
  void OnDestroy() override;
  bool OnExecute() override;

 private:
  enum class Stage { Idle, FetchingList, Confirming, Downloading, Finishing };

  static bool PipelineIdle();

  // False, with the operation failed, when the key or the version folder is missing.
  bool PrepareStaging();
  void RequestFileList();
  // Fails the update, ending its downloads, once it has spent the build's UpdateDeadlineSeconds
  // on the network.
  void CheckDeadline();
  void Advance();
  void OnRequestFileListResponse();
  void CollectDownloads();
  void ConfirmDownload();
  void OnDownloadConfirmed();
  void StartDownLoad();
  void OnDownloadComplete();
  void CompleteHotUpdate();
  void TakeNewVersion();
  void Fail(std::string reason);
  void Finish(bool success);

  AsyncOpRef mRefRequestRemoteFileList;
  AsyncOpRef mRefRequestSignature;
  AsyncOpRef mRefDownLoadRes;
  std::vector<DownloadArgs> mDownloadFiles;
  std::vector<Engine::RelativePath> mStagedFiles;  // the FilePaths of mDownloadFiles
  std::shared_ptr<RemoteResList> mRemoteList;
  std::optional<Engine::Script::SigningPublicKey> mKey;
  std::optional<UpdateStaging> mStaging;
  std::string mFailureReason;
  Stage mStage = Stage::Idle;
  bool mSucceeded = false;
  bool mDownloadStarted = false;
  double mNetworkSeconds = 0;       // unscaled frame time spent fetching the list and files
  std::optional<double> mLastTick;  // the unscaled time of the previous update
};

}  // namespace Framework
