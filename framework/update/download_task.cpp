/*
 * Runs one file transfer as an asynchronous operation. OnExecute resolves the target, opens a
 * writer in the data folder and sends a request whose body goes to a sink; the completion callback
 * then checks the result and commits the file. Update meanwhile measures the rate and fails a
 * transfer that is too slow. The request and the sink are set together and dropped together in
 * EndTransfer, which failure, success and destruction all pass through.
 */
#include "framework/update/download_task.h"

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/web/web_request.h"
#include "framework/app/build_settings.h"
#include "framework/services/utility_text.h"
#include "framework/update/detail/download_sink.h"
#include "framework/update/download_manager.h"

ENGINE_REGISTER(Framework::DownloadTask, "Framework.DownloadTask", Framework,
                .Base<Framework::AsyncOpBase>())

namespace Framework {

namespace {

std::string TransferFailure(const Engine::WebRequest& request) {
  if (request.IsHttpError()) return "HTTP status " + std::to_string(request.ResponseCode());
  return std::string(Engine::NetworkErrorName(request.NetworkError())) + ": " + request.Error();
}

}  // namespace

std::shared_ptr<DownloadTask> DownloadTask::Create() {
  auto task = std::make_shared<DownloadTask>();
  task->Init();
  return task;
}

std::shared_ptr<DownloadTask> DownloadTask::Create(const DownloadArgs& args) {
  auto task = Create();
  task->SetArgs(args.Url, args.LocalPath);
  task->SetExpected(args.Length, args.Hash);
  return task;
}

DownloadTask::DownloadTask() = default;

DownloadTask::~DownloadTask() {
  // Harmless after OnDestroy, since EndTransfer skips what is already gone.
  EndTransfer();
}

void DownloadTask::SetArgs(std::string_view url, std::string_view localPath) {
  mUrl = Utility::Text::Trim(url);
  mLocalPath = localPath;
}

void DownloadTask::SetExpected(std::int64_t length, std::string_view hash) {
  mExpectedLength = length;
  mExpectedHash = hash;
}

float DownloadTask::Progress() const {
  if (Succeeded()) return 1.0f;
  // A failed task has dropped its request, so it falls back to 0 instead of keeping its last
  // progress.
  return mWebRequest ? mWebRequest->DownloadProgress() : 0.0f;
}

bool DownloadTask::Update() {
  // CheckRate reads mSink without a test, which holds because the sink exists whenever the request
  // does.
  if (Executing() && mWebRequest) CheckRate();
  return AsyncOpBase::Update();
}

// A task that never started fails quietly: only a transfer that ran has something to report.
void DownloadTask::Abort(std::string_view reason) {
  if (Done()) return;
  if (mWebRequest) return Fail(reason);
  Complete(mLocalPath, false);
}

void DownloadTask::OnDestroy() {
  EndTransfer();
}

bool DownloadTask::OnExecute() {
  std::string why;
  const std::optional<Engine::RelativePath> target = Target(why);
  if (!target) {
    Fail(why);
    return true;
  }
  // Target has already refused the case of no running application, so the pointer is not null
  // here.
  Engine::Application& app = *Engine::Application::Current();
  auto writer = app.GetDataFolder().BeginWrite(*target);
  if (!writer) {
    Fail(writer.Error().Message());
    return true;
  }
  const bool hashed = !mExpectedHash.empty();
  // Without a hash the limit is -1, so the sink takes a body of any size and the expected length
  // is not enforced.
  mSink = std::make_shared<DownloadSink>(std::move(*writer), hashed ? mExpectedLength : -1, hashed);
  mWebRequest = Engine::WebRequest::Get(mUrl);
  mWebRequest->SetBodySink(mSink);
  // The first window opens before the request is sent, so time spent connecting counts towards it.
  mWindowStartReceived = 0;
  mWindowStart = app.GetRuntime().GetTime().UnscaledTimeSinceStart();
  // Dispose (on destroy and on a stall) guarantees that this never runs on a task that is gone.
  mWebRequest->Send(app.GetWebClient(),
                    [this](Engine::WebRequest& request) { DownloadOperationCompleted(request); });
  return true;
}

std::optional<Engine::RelativePath> DownloadTask::Target(std::string& why) const {
  if (mUrl.empty() || mLocalPath.empty()) {
    why = "the address or the target path is empty";
    return std::nullopt;
  }
  Engine::Application* app = Engine::Application::Current();
  if (!app) {
    why = "no application is running";
    return std::nullopt;
  }
  auto relative = app->GetDataFolder().RelativeTo(std::filesystem::path(mLocalPath));
  // The data folder itself resolves to the root path, which names no file to write.
  if (!relative || relative->IsRoot()) {
    why = "the target is not a file inside the data folder";
    return std::nullopt;
  }
  return *relative;
}

void DownloadTask::DownloadOperationCompleted(Engine::WebRequest& request) {
  const std::string failure = CheckTransfer(request);
  if (!failure.empty()) {
    Fail(failure);
    return;
  }
  // CheckTransfer has committed the file by now and the sink has let go of its writer, so
  // abandoning it here does not touch the new target.
  EndTransfer();
  Complete(mLocalPath, true);
}

std::string DownloadTask::CheckTransfer(const Engine::WebRequest& request) {
  if (request.Result() != Engine::WebRequestResult::Success) {
    // When the sink refused a piece, its reason (body too long, write error) is the real cause, so
    // it goes before the request's own error.
    const std::string refused = mSink->Failure();
    return refused.empty() ? TransferFailure(request) : refused;
  }
  if (!mExpectedHash.empty()) {
    // The sink has already refused a surplus, so this catches a short body: with 100 expected, 101
    // bytes fail there and 99 fail here.
    if (mSink->Received() != static_cast<std::uint64_t>(mExpectedLength)) {
      return "received " + std::to_string(mSink->Received()) + " bytes, expected " +
             std::to_string(mExpectedLength);
    }
    // Compared as text, so the expected hash must be spelled exactly as Digest spells it.
    if (mSink->Digest() != mExpectedHash) return "the content does not match the expected hash";
  }
  // Commit comes after the checks because it replaces the target; a mismatch above leaves the old
  // file in place.
  if (Engine::IoResult<void> committed = mSink->Commit(); !committed) {
    return committed.Error().Message();
  }
  return {};
}

// Measured window by window, so that a host trickling a byte now and then is caught as surely
// as one that sends nothing.
void DownloadTask::CheckRate() {
  Engine::Application* app = Engine::Application::Current();
  if (!app) return;
  const double now = app->GetRuntime().GetTime().UnscaledTimeSinceStart();
  const auto window = DownloadManager::StallTimeout();
  if (now - mWindowStart < static_cast<double>(window.count())) return;
  const std::uint64_t received = mSink->Received();
  const std::uint64_t arrived = received - mWindowStartReceived;
  const std::int64_t rate = BuildSettings::Current().DownloadMinimumBytesPerSecond;
  const std::string span = std::to_string(window.count()) + " seconds";
  if (arrived == 0) return Fail("no data arrived for " + span);
  // With a window of 30 seconds and a minimum of 1000 bytes per second, 30000 bytes pass and 29999
  // fail. The configured window is used even when a late frame made the real one longer.
  if (arrived < static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(window.count())) {
    return Fail("only " + std::to_string(arrived) + " bytes arrived in " + span +
                ", below the minimum rate of " + std::to_string(rate) + " bytes per second");
  }
  mWindowStartReceived = received;
  mWindowStart = now;
}

void DownloadTask::Fail(std::string_view reason) {
  EndTransfer();
  Engine::Console::LogError("Download of " + mLocalPath + " from " + mUrl +
                            " failed: " + std::string(reason));
  Complete(mLocalPath, false);
}

// The request is stopped before its sink is abandoned. The request was given the sink too, so
// Abandon drops the writer explicitly instead of relying on the last reference going away.
void DownloadTask::EndTransfer() {
  if (mWebRequest) mWebRequest->Dispose();
  mWebRequest.reset();
  if (mSink) mSink->Abandon();
  mSink.reset();
}

}  // namespace Framework
