/*
 * Sends the version query over HTTP and turns whatever comes back into a successful operation,
 * with or without an answer. DoRequest must run before the operation is queued: it builds the
 * request, listens to it and hands it to the application pipeline. The outcome arrives through
 * OnRequestComplete, while Update covers a request that ended without reporting. Callers therefore
 * test VersionInfo for null, not the operation for failure.
 */
#include "framework/update/get_version_info_op.h"

#include <algorithm>

#include "engine/core/console.h"
#include "framework/app/app_entry.h"
#include "framework/app/version_info_request_param.h"

ENGINE_REGISTER(Framework::GetVersionInfoOp, "Framework.GetVersionInfoOp", Framework,
                .Base<Framework::AsyncOpBase>())

namespace Framework {

namespace {

// White space here is the space and the characters from tab to carriage return. An empty text
// counts as blank too, since all_of over nothing is true.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

std::shared_ptr<GetVersionInfoOp> GetVersionInfoOp::Create() {
  auto op = std::make_shared<GetVersionInfoOp>();
  op->Init();
  return op;
}

void GetVersionInfoOp::DoRequest() {
  auto request = HttpRequest::Create();
  if (const auto& config = AppEntry::AppConfig()) {
    for (const std::string& url : config->VersionServerUrl) {
      if (!IsBlank(url)) request->AddUrl(url);
    }
  }
  // Reached without a configuration as well as with one whose addresses are all blank.
  if (request->Urls().empty()) {
    Engine::Console::Log("Version query skipped: the configuration names no VersionServerUrl.");
    Complete(nullptr, true);
    return;
  }
  request->SetTimeout(RequestTimeoutSeconds);
  request->SetRetryCount(RequestRetryCount);
  request->SetMaxResponseBytes(MaxAnswerBytes);
  const VersionInfoRequestParam param = VersionInfoRequestParam::FromApp();
  request->AddParam(std::string(ParamName), param.ToJson());
  // The listener is added before the request is queued, so that no outcome can come unheard.
  request->OnRequestComplete.Add(CompletionDelegate());
  Engine::Console::Log("VersionInfoRequestParam: " + param.ToLogText());
  mRefHttpRequest.Release();
  mRefHttpRequest = AppEntry::ExecuteAsyncOp(request);
}

void GetVersionInfoOp::OnRequestComplete(const std::shared_ptr<HttpRequest::Response>& response,
                                         bool success) {
  std::shared_ptr<VersionInfoResponse> answer;
  // A reply that Parse cannot use leaves the answer null and ends like no reply at all.
  if (success && response) answer = VersionInfoResponse::Parse(response->Text());
  if (!success) Engine::Console::Log("Version query: no server answered.");
  Complete(answer ? Engine::Value(answer) : Engine::Value(), true);
}

std::shared_ptr<VersionInfoResponse> GetVersionInfoOp::VersionInfo() const {
  return Result().AsObjectOf<VersionInfoResponse>();
}

float GetVersionInfoOp::Progress() const {
  return mRefHttpRequest.Progress();
}

bool GetVersionInfoOp::Update() {
  if (Executing() && mRefHttpRequest.Done()) Complete(nullptr, true);
  return AsyncOpBase::Update();
}

void GetVersionInfoOp::OnDestroy() {
  // The cast gives null when no request is held, and then there is no listener to remove.
  if (auto request = std::dynamic_pointer_cast<HttpRequest>(mRefHttpRequest.Op())) {
    request->OnRequestComplete.RemoveFirst(CompletionDelegate());
  }
  mRefHttpRequest.Release();
}

// Held weakly, and removed when the operation is destroyed, so that a request that outlives
// it reports to nobody.
Engine::Delegate<HttpRequest::CompleteSignature> GetVersionInfoOp::CompletionDelegate() {
  // DoRequest adds and OnDestroy removes what this returns, so both must bind the same object and
  // method for the removal to find its match. shared_from_this needs an operation owned by a
  // shared_ptr, as Create makes it.
  return Engine::Delegate<HttpRequest::CompleteSignature>::Bind(
      std::static_pointer_cast<GetVersionInfoOp>(shared_from_this()),
      &GetVersionInfoOp::OnRequestComplete);
}

bool GetVersionInfoOp::OnExecute() {
  if (mRefHttpRequest.Valid()) return true;
  Engine::Console::LogError("GetVersionInfoOp was queued without DoRequest; it fails");
  return false;
}

}  // namespace Framework
