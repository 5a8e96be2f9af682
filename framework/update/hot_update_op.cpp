/*
 * Brings the installed resources to the version the server announced. The stage field drives the
 * work: the list and its signature are fetched and checked, changed files are collected, the
 * player confirms, the files are downloaded into a staging folder, and a journal moves them into
 * place before the new version takes effect in memory. Update runs the shared pipeline and moves
 * the stage on each frame. Every ending goes through Finish, which only records the outcome;
 * Update completes the operation once the pipeline is empty.
 */
#include "framework/update/hot_update_op.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/app/common_alert.h"
#include "framework/app/e_version_status.h"
#include "framework/app/version_config.h"
#include "framework/net/http_request.h"
#include "framework/res/res_define.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_helper.h"
#include "framework/update/download_manager.h"
#include "framework/update/download_task.h"
#include "framework/update/res_list_signature.h"

ENGINE_REGISTER(Framework::HotUpdateOp, "Framework.HotUpdateOp", Framework,
                .Base<Framework::AsyncOpBase>())

namespace Framework {

namespace {

constexpr std::int64_t kBytesPerKilo = 1024;
constexpr std::int64_t kBytesPerMega = 1048576;
// This is 1048575, one byte short of a mega, so a total of 1048575 shows as 1023K and 1048576 as
// 1M.
constexpr std::int64_t kLargestKiloTotal = 0xFFFFF;

std::shared_ptr<HttpRequest> RequestFor(const std::string& url, std::uint64_t maxBytes) {
  auto request = HttpRequest::Create();
  request->SetUrl(url);
  request->SetMaxResponseBytes(maxBytes);
  return request;
}

// The returned pointer reaches into the response that the request's Result holds, so it is good
// only while the request is kept. Null means that the request failed or gave no response.
const Engine::Bytes* ResponseBytes(const AsyncOpRef& request) {
  if (!request.Succeeded()) return nullptr;
  auto response = request.Result().AsObjectOf<HttpRequest::Response>();
  return response ? &response->Data() : nullptr;
}

// The list the remote one is compared with: the downloaded list when it is loaded, otherwise
// the shipped one.
const ResFileList* LocalFileList() {
  if (!ResFileInfoCache::ShippedAssetsFiles()) ResFileInfoCache::LoadFileList();
  if (const auto& downloaded = ResFileInfoCache::PersistentDataFiles()) return downloaded.get();
  // This may be null when no list could be loaded; ChangedAgainst then reports every remote item
  // as changed.
  return ResFileInfoCache::ShippedAssetsFiles().get();
}

// Why the list may not be taken for the answer's version on top of the installed one; empty when
// it may. The answer is not signed, so only a list that names the very version the answer
// announces is taken, and never one older than what is installed.
std::string CheckListVersion(const VersionConfig& list, const VersionInfoResponse& answer) {
  const std::string listVersion = list.FullVersion();
  if (list.VersionName != answer.version_name || list.VersionCode != answer.version_code) {
    return "the remote res_list.txt belongs to version " + listVersion +
           ", not to the version answer's " + answer.FullVersion();
  }
  const std::shared_ptr<VersionConfig>& installed = AppEntry::VersionConfig();
  // Equal codes pass: with 8 installed, a list of 8 or 9 is taken and one of 7 is refused. Without
  // an installed version there is nothing to compare.
  if (installed && list.VersionCode < installed->VersionCode) {
    return "the remote res_list.txt belongs to version " + listVersion +
           ", older than the installed " + installed->FullVersion();
  }
  return {};
}

}  // namespace

std::shared_ptr<HotUpdateOp> HotUpdateOp::Create() {
  auto op = std::make_shared<HotUpdateOp>();
  op->Init();
  return op;
}

std::string HotUpdateOp::DownLoadFileLength(std::span<const DownloadArgs> files) {
  // Saturates rather than overflows on lengths no real list has.
  std::int64_t total = 0;
  for (const DownloadArgs& file : files) {
    // A negative length counts as 0, so the total never falls and the subtraction below cannot
    // overflow.
    const std::int64_t length = std::max<std::int64_t>(file.Length, 0);
    total = length > std::numeric_limits<std::int64_t>::max() - total
                ? std::numeric_limits<std::int64_t>::max()
                : total + length;
  }
  // Both forms round down, so 1572864 bytes show as 1M and 500 bytes as 0K.
  if (total > kLargestKiloTotal) return std::to_string(total / kBytesPerMega) + "M";
  return std::to_string(total / kBytesPerKilo) + "K";
}

// All HotUpdateOps share this one channel, so anything one update left in it would hold up the
// next. It advances only through HotUpdateOp::Update.
AsyncOpPipeline& HotUpdateOp::DownloadPipeline() {
  static AsyncOpPipeline sMDownloadPipeline(1);
  return sMDownloadPipeline;
}

float HotUpdateOp::Progress() const {
  // Stays at 0 while the list is fetched and the player decides, although the pipeline records
  // from the list requests on.
  return mDownloadStarted ? DownloadPipeline().Progress() : 0.0f;
}

// The operation ends only once its pipeline has let go of everything it queued, so that a
// later update starts on an empty channel.
bool HotUpdateOp::Update() {
  if (Executing()) {
    // The pipeline goes first so that Advance sees what finished in this frame. The deadline is
    // checked before Advance, so an update that has run out of time goes to Finishing and Advance
    // then does nothing.
    DownloadPipeline().Update();
    DownloadPipeline().UpdateProgress();
    CheckDeadline();
    Advance();
  }
  if (AsyncOpBase::Update()) return true;
  // Until Complete is called the operation keeps executing, so even after a failure the pipeline
  // is still driven and the requests left in it can end.
  if (mStage != Stage::Finishing || !PipelineIdle()) return false;
  Complete(nullptr, mSucceeded);
  return true;
}

void HotUpdateOp::OnDestroy() {
  mRefDownLoadRes.Release();
  mRefRequestRemoteFileList.Release();
  mRefRequestSignature.Release();
  mDownloadFiles.clear();
  mRemoteList.reset();
  mStagedFiles.clear();
  mKey.reset();
  mStaging.reset();
  // A confirmation that arrives late finds a stage other than Confirming and is ignored.
  mStage = Stage::Idle;
  mDownloadStarted = false;
  mNetworkSeconds = 0;
  mLastTick.reset();
}

bool HotUpdateOp::OnExecute() {
  const std::shared_ptr<VersionInfoResponse>& answer = AppEntry::VersionInfo();
  if (!answer) {
    Fail("there is no version answer");
  } else if (answer->version_status == static_cast<std::int32_t>(EVersionStatus::Review)) {
    // An answer with this status succeeds at once, with nothing staged or fetched.
    Finish(true);
  } else if (answer->update_url.empty()) {
    Fail("the version answer has no update_url");
  } else if (PrepareStaging()) {
    RequestFileList();
  }
  // True even after Fail, which only sets the outcome; the failure is reported by Update, not by
  // refusing to start.
  return true;
}

bool HotUpdateOp::PrepareStaging() {
  const std::shared_ptr<Framework::AppConfig>& config = AppEntry::AppConfig();
  if (config) mKey = config->SigningKey();
  if (!mKey) {
    Fail(
        "no signing key is configured (AppConfig.SigningPublicKey), so no file list can be "
        "trusted and nothing is fetched");
    return false;
  }
  std::string error;
  mStaging = UpdateStaging::ForCurrentBuild(error);
  if (!mStaging) {
    Fail("the version folder cannot be used: " + error);
  } else if (mStaging->Journal().Pending()) {
    // Tested before Clear, because the staged files named by a pending journal are still needed to
    // complete that earlier update.
    Fail("an earlier update is committed but not complete; it completes at the next start");
  } else if (auto cleared = mStaging->Clear(); !cleared) {
    Fail("the staging folder cannot be cleared: " + cleared.Error().Message());
  }
  // Each Fail above has moved the stage to Finishing, so this is false exactly when one of them
  // ran.
  return mStage != Stage::Finishing;
}

void HotUpdateOp::RequestFileList() {
  const std::string listUrl = ResHelper::GetRemoteAssetUrl(ResDefine::ResFileListFilePath);
  auto list = RequestFor(listUrl, MaxListBytes);
  auto signature = RequestFor(listUrl + std::string(SignatureSuffix), MaxSignatureBytes);
  mRefRequestRemoteFileList = AsyncOpRef(list);
  mRefRequestSignature = AsyncOpRef(signature);
  AsyncOpPipeline& pipeline = DownloadPipeline();
  pipeline.StartRecordProgress(0.0f, 1.0f);
  // On the single channel the list is queued ahead of its signature. Advance waits until both are
  // done, whether they succeeded or not, and leaves the judgement to the response handler.
  pipeline.PushOp(list);
  pipeline.PushOp(signature);
  mStage = Stage::FetchingList;
}

// Counted in frame time while the update waits on the network, not while the player decides.
void HotUpdateOp::CheckDeadline() {
  Engine::Application* app = Engine::Application::Current();
  if (!app) return;
  const double now = app->GetRuntime().GetTime().UnscaledTimeSinceStart();
  const bool onNetwork = mStage == Stage::FetchingList || mStage == Stage::Downloading;
  if (onNetwork && mLastTick) mNetworkSeconds += now - *mLastTick;
  // Moved on in every stage, also while the alert is open. Otherwise 60 seconds spent deciding
  // would be added to the network time in one step when the download begins.
  mLastTick = now;
  const std::int64_t deadline = BuildSettings::Current().UpdateDeadlineSeconds;
  if (!onNetwork || mNetworkSeconds <= static_cast<double>(deadline)) return;
  const std::string reason =
      "the update took longer than its deadline of " + std::to_string(deadline) + " seconds";
  // The tasks also run in the DownloadManager's pipeline, so failing this operation alone would
  // not stop them. Abort does nothing to a task that is done, and once all have ended the
  // aggregate can leave the channel.
  if (mRefDownLoadRes.Valid()) {
    for (const AsyncOpRef& task : mRefDownLoadRes.Op()->Dependencies()) {
      std::static_pointer_cast<DownloadTask>(task.Op())->Abort(reason);
    }
  }
  Fail(reason);
}

void HotUpdateOp::Advance() {
  if (mStage == Stage::FetchingList && mRefRequestRemoteFileList.Done() &&
      mRefRequestSignature.Done()) {
    OnRequestFileListResponse();
  } else if (mStage == Stage::Downloading && mRefDownLoadRes.Done()) {
    OnDownloadComplete();
  }
}

void HotUpdateOp::OnRequestFileListResponse() {
  const Engine::Bytes* listBytes = ResponseBytes(mRefRequestRemoteFileList);
  const Engine::Bytes* signatureBytes = ResponseBytes(mRefRequestSignature);
  if (!listBytes) return Fail("res_list.txt could not be fetched");
  if (!signatureBytes) return Fail("res_list.txt.sig could not be fetched");
  const std::string signatureText(signatureBytes->begin(), signatureBytes->end());
  // The signature is checked over the raw bytes before they are parsed, so a list that does not
  // match it never reaches Parse.
  std::string error = ResListSignature::Check(*listBytes, signatureText, *mKey);
  if (!error.empty()) return Fail(error);
  mRemoteList = RemoteResList::Parse(*listBytes, error);
  if (!mRemoteList) return Fail(error);
  error = CheckListVersion(*mRemoteList->Version(), *AppEntry::VersionInfo());
  if (!error.empty()) return Fail(error);
  // listBytes and signatureBytes point into these two requests, so they are released only after
  // their last use.
  mRefRequestRemoteFileList.Release();
  mRefRequestSignature.Release();
  CollectDownloads();
  // With no changed file there is nothing to ask the player, but the commit still runs, with an
  // empty file list, to put the new list and version in place.
  if (mDownloadFiles.empty()) return CompleteHotUpdate();
  ConfirmDownload();
}

void HotUpdateOp::CollectDownloads() {
  for (const ResFileList::Item* item : mRemoteList->ChangedAgainst(LocalFileList())) {
    // The path is used without a test because Parse refuses a list in which an item's path is not
    // valid. Both vectors grow together, so entry i of each stands for the same item.
    auto filePath = Engine::RelativePath::Parse(item->FilePath);
    mDownloadFiles.push_back({ResHelper::GetRemoteAssetUrl(item->FilePath),
                              mStaging->StagedFilePath(*filePath), item->FileLength, item->Hash});
    mStagedFiles.push_back(std::move(*filePath));
  }
}

void HotUpdateOp::ConfirmDownload() {
  CommonAlert* alert = CommonAlert::Instance.get();
  if (!alert) return Fail("there is no CommonAlert to ask before downloading");
  // Set before the alert is shown, since OnDownloadConfirmed accepts an answer only in this stage.
  // Time spent here does not count towards the deadline.
  mStage = Stage::Confirming;
  alert->SetContent("UI_hotupdate_tips", {Engine::Value(DownLoadFileLength(mDownloadFiles))})
      .SetConfirmText("UI_update")
      .Show(CommonAlert::Callback::Bind(std::static_pointer_cast<HotUpdateOp>(shared_from_this()),
                                        &HotUpdateOp::OnDownloadConfirmed),
            {}, {}, true);
}

void HotUpdateOp::OnDownloadConfirmed() {
  // A second confirmation would otherwise queue the downloads again.
  if (mStage != Stage::Confirming) return;
  if (CommonAlert::Instance) CommonAlert::Instance->Close();
  StartDownLoad();
}

void HotUpdateOp::StartDownLoad() {
  // The staged downloads are flushed together once all are in (UpdateStaging::Commit).
  mRefDownLoadRes = DownloadManager::DownloadFiles(mDownloadFiles, DownloadTask::EFlush::ByCaller);
  AsyncOpPipeline& pipeline = DownloadPipeline();
  // The aggregate is queued here as well as in the DownloadManager, so that this pipeline's
  // progress covers the downloads and the operation cannot end before they do.
  pipeline.PushOp(mRefDownLoadRes.Op());
  pipeline.EndRecordProgress();
  mDownloadStarted = true;
  mStage = Stage::Downloading;
}

void HotUpdateOp::OnDownloadComplete() {
  if (mRefDownLoadRes.Succeeded()) return CompleteHotUpdate();
  std::string failed;
  // Only the tasks that failed are named; the others may have finished their files.
  for (const AsyncOpRef& task : mRefDownLoadRes.Op()->Dependencies()) {
    if (!task.Failed()) continue;
    failed +=
        (failed.empty() ? "" : ", ") + std::static_pointer_cast<DownloadTask>(task.Op())->Url();
  }
  Fail("a download failed (" + failed + ")");
}

// Reached after the downloads or directly when nothing changed. Commit makes the staged state and
// its journal, and Apply then moves the entries into place; a failure before the journal stands
// drops the update, one after it leaves the rest to the next start.
void HotUpdateOp::CompleteHotUpdate() {
  mRefDownLoadRes.Release();
  auto entries =
      mStaging->Commit(mStagedFiles, mRemoteList->Bytes(), mRemoteList->Version()->ToJson());
  if (!entries) {
    (void)mStaging->Journal().Discard();
    // The journal was discarded just before, so that Fail finds none pending and clears the
    // staging folder.
    return Fail("the new state cannot be staged: " + entries.Error().Message());
  }
  if (auto applied = mStaging->Journal().Apply(*entries); !applied) {
    // The journal is kept here, unlike above, because the next start needs it and the staged files
    // to finish the work.
    return Fail("the committed update stopped half-way (" + applied.Error().Message() +
                "); it completes at the next start");
  }
  TakeNewVersion();
}

// The version file, written from the checked list, is in place already; this makes the same
// version the effective one in memory.
void HotUpdateOp::TakeNewVersion() {
  AppEntry::SetVersionConfig(mRemoteList->Version());
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  if (!ResFileInfoCache::ReLoadPersistentDataFileList()) {
    // The files are in place and the version is already set by now, so this failure undoes
    // neither.
    return Fail("the new res_list.txt does not load");
  }
  Finish(true);
}

// Staged downloads go at once unless a journal names them.
void HotUpdateOp::Fail(std::string reason) {
  mFailureReason = std::move(reason);
  // The result of Clear is ignored, as the update has failed already and PrepareStaging clears the
  // folder again before the next one.
  if (mStaging && !mStaging->Journal().Pending()) (void)mStaging->Clear();
  Finish(false);
}

void HotUpdateOp::Finish(bool success) {
  mSucceeded = success;
  mStage = Stage::Finishing;
}

bool HotUpdateOp::PipelineIdle() {
  // The pipeline is made with one channel, so channel 0 is all there is to look at. Both the
  // counted operations and the executing one must be gone.
  const AsyncOpChannel& channel = DownloadPipeline().Channel(0);
  return channel.OpsCount() == 0 && !channel.ExecutingOp().Valid();
}

}  // namespace Framework
