#pragma once
// One HTTP request as an asynchronous operation: a GET with an optional query string, or a POST
// of raw bytes, tried against a list of addresses in turn and the whole list repeated up to a
// retry count, each attempt limited by a time-out. It ends with the last attempt's body as a
// Response, Succeeded or Failed, and tells OnRequestComplete either way.
//
//   auto request = Framework::HttpRequest::Create();
//   request->SetUrls(addresses);
//   request->AddParam("p", json);        // GET address?p=<escaped json>
//   request->SetRetryCount(2);            // three passes over the list at most
//   request->OnRequestComplete.Add(onDone);
//   Framework::AppLoop::ExecuteAsyncOp(request);
//
// Attempts run on the web client of the running Engine::Application; certificates of secure
// connections are validated there, always. Completions arrive on the main thread between
// frames. Set everything up before the request is queued.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/multicast_delegate.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/web/web_request.h"
#include "framework/async/async_op_base.h"

namespace Framework {

class HttpRequest final : public AsyncOpBase {
  ENGINE_OBJECT(HttpRequest)

 public:
  struct RequestParam {
    std::string Name;
    std::string Value;
  };

  // The body of the last attempt and the same bytes as text. On failure it is whatever error
  // body the server sent, possibly nothing.
  class Response final : public Engine::Object {
    ENGINE_OBJECT(Response)

   public:
    Response(Engine::Bytes data, std::string text)
        : mData(std::move(data)), mText(std::move(text)) {}

    const Engine::Bytes& Data() const { return mData; }
    const std::string& Text() const { return mText; }
    void Clear();

   private:
    Engine::Bytes mData;
    std::string mText;
  };

  using CompleteSignature = void(const std::shared_ptr<Response>&, bool);

  // Called once when the request finishes, with its response and whether it succeeded; not
  // called when the request could not start (no address).
  Engine::MulticastDelegate<CompleteSignature> OnRequestComplete;

  static std::shared_ptr<HttpRequest> Create();

  HttpRequest() = default;
  ~HttpRequest() override;

  // Replaces the addresses with `url`; false when it is empty.
  bool SetUrl(std::string_view url);
  // Replaces the addresses with `urls` in order, stopping with false at the first empty one
  // (those before it stay).
  bool SetUrls(std::span<const std::string> urls);
  // Appends `url` without surrounding white space; false when it is empty.
  bool AddUrl(std::string_view url);
  // Appends `url` without surrounding white space, empty or not.
  void AddBackupUrl(std::string_view url);
  const std::vector<std::string>& Urls() const { return mUrls; }
  // The address of the attempt in progress, or of the one that answered a request that
  // succeeded.
  const std::string& CurUrl() const;

  // Query parameters in insertion order; names are sent as given, values escaped.
  void AddParam(std::string name, std::string value);
  void ClearParams() { mRequestParams.clear(); }

  // Makes the request a POST of exactly these bytes, with no content type of its own.
  void SetBinData(Engine::Bytes bytes) { mBinData = std::move(bytes); }
  // -1 retries for ever, 0 never, n > 0 makes at most n further passes over the addresses.
  void SetRetryCount(int count) { mRetryCount = count; }
  // Seconds per attempt; 0 or less means no time-out.
  void SetTimeout(int seconds) { mRequestTimeout = seconds; }
  // The most bytes an answer's body may hold; a longer one fails the attempt with one console
  // line. Error bodies are kept only up to a small cap of the web client.
  void SetMaxResponseBytes(std::uint64_t bytes) { mMaxResponseBytes = bytes; }

  std::string Desc() const override { return {}; }
  // The download progress of the attempt in progress; 0 when none is.
  float Progress() const override;

  // The escaped query string "name=value&..." of `params`; empty when there are none.
  static std::string BuildParams(std::span<const RequestParam> params);

 protected:
  void OnInit() override {}
  // Ends the attempt in progress and forgets addresses, parameters and the response.
  void OnDestroy() override;
  // False when there is no address (or no web client): the request fails at once.
  bool OnExecute() override;

 private:
  void StartWebRequest();
  void OnResponse(Engine::WebRequest& attempt);
  // Moves to the next address or pass; false when the last attempt has been made.
  bool AdvanceAfterFailure();
  void Finish(Engine::WebRequest& attempt, bool success);
  void DisposeAttempt();

  std::shared_ptr<Engine::WebRequest> mWebRequest;
  int mRequestTimeout = 3;
  std::uint64_t mMaxResponseBytes = Engine::WebRequest::DefaultMaxBodyBytes;
  int mRetryCount = 0;
  int mRetriedTimes = 0;
  std::vector<std::string> mUrls;
  std::size_t mCurUrlIndex = 0;
  std::vector<RequestParam> mRequestParams;
  std::string mStrParams;
  std::optional<Engine::Bytes> mBinData;
  std::shared_ptr<Response> mResponse;
};

}  // namespace Framework
