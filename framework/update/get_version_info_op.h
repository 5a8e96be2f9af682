#pragma once
// Asks the version server what is current for this app, channel and build. DoRequest queues
// the HTTP request in the application pipeline; the operation itself is queued after it, so its
// answer is there when its turn comes. It never fails: no answer is a success with a null
// Result, otherwise the Result holds the VersionInfoResponse.
//
//   auto op = Framework::GetVersionInfoOp::Create();
//   op->DoRequest();
//   auto handle = Framework::AppEntry::ExecuteAsyncOp(op, onAnswer);
//   ... std::shared_ptr<VersionInfoResponse> answer = op->VersionInfo();

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/app/version_info_response.h"
#include "framework/async/async_op_base.h"
#include "framework/async/async_op_ref.h"
#include "framework/net/http_request.h"

namespace Framework {

class GetVersionInfoOp final : public AsyncOpBase {
  ENGINE_OBJECT(GetVersionInfoOp)

 public:
  static constexpr int RequestTimeoutSeconds = 3;
  static constexpr int RequestRetryCount = 2;
  static constexpr std::string_view ParamName = "p";
  // An answer is a small record; anything longer is no answer.
  static constexpr std::uint64_t MaxAnswerBytes = std::uint64_t{64} << 10;

  static std::shared_ptr<GetVersionInfoOp> Create();

  GetVersionInfoOp() = default;

  // Builds the request from AppConfig.VersionServerUrl and queues it. With no address the query
  // is skipped: one console line says so and the operation succeeds without an answer.
  void DoRequest();
  void OnRequestComplete(const std::shared_ptr<HttpRequest::Response>& response, bool success);

  // The answer, or null.
  std::shared_ptr<VersionInfoResponse> VersionInfo() const;

  std::string Desc() const override { return {}; }
  // The request's progress; 0 while there is none.
  float Progress() const override;
  // Also ends the operation without an answer when its request ended without reporting (it
  // could not start), so that the operation never waits for ever.
  bool Update() override;

 protected:
  void OnInit() override {}
  // Releases the request and stops listening to it.
  void OnDestroy() override;
  // The work was started by DoRequest; without it the operation fails.
  bool OnExecute() override;

 private:
  Engine::Delegate<HttpRequest::CompleteSignature> CompletionDelegate();

  AsyncOpRef mRefHttpRequest;
};

}  // namespace Framework
