/*
 * Runs a request as a chain of attempts, one at a time, with mWebRequest holding the current one.
 * OnExecute resets the counters, fixes the query string and starts the first attempt; its
 * callback, OnResponse, either finishes the request or lets AdvanceAfterFailure pick the next
 * address and starts again. Finish publishes result and status before it tells the subscribers.
 * The attempt's callback captures a bare `this`, so DisposeAttempt has to run before the request
 * goes away.
 */
#include "framework/net/http_request.h"

#include <array>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/web/web_request.h"
#include "framework/services/utility_text.h"

ENGINE_REGISTER(Framework::HttpRequest, "Framework.HttpRequest", Framework,
                .Base<Framework::AsyncOpBase>())
ENGINE_REGISTER(Framework::HttpRequest::Response, "Framework.HttpRequest.Response", Framework,
                .Base<Engine::Object>())

namespace Framework {

namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// Space becomes '+', and reserved, control and non-ASCII bytes become '%' with two lowercase hex
// digits: "a b/c" gives "a+b%2fc". '+' and '%' are themselves reserved, so a literal plus goes out
// as "%2b" and cannot be taken for a space. The unsigned cast keeps bytes above 0x7F from turning
// into negative table indexes.
void AppendEscaped(std::string& out, std::string_view value) {
  static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      out += '+';
    } else if (byte < 0x21 || byte > 0x7E || kReserved.find(c) != std::string_view::npos) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
}

}  // namespace

void HttpRequest::Response::Clear() {
  mData.clear();
  mText.clear();
}

std::shared_ptr<HttpRequest> HttpRequest::Create() {
  auto request = std::make_shared<HttpRequest>();
  request->Init();
  return request;
}

// The memory can go without the last logical release; a running attempt must not call back.
HttpRequest::~HttpRequest() {
  DisposeAttempt();
}

// The old list is cleared first, so an empty `url` leaves the request with no address and
// OnExecute then returns false.
bool HttpRequest::SetUrl(std::string_view url) {
  mUrls.clear();
  return AddUrl(url);
}

bool HttpRequest::SetUrls(std::span<const std::string> urls) {
  mUrls.clear();
  for (const std::string& url : urls) {
    if (!AddUrl(url)) return false;
  }
  return true;
}

bool HttpRequest::AddUrl(std::string_view url) {
  if (url.empty()) return false;
  AddBackupUrl(url);
  return true;
}

void HttpRequest::AddBackupUrl(std::string_view url) {
  mUrls.emplace_back(Utility::Text::Trim(url));
}

const std::string& HttpRequest::CurUrl() const {
  static const std::string kNone;
  return mCurUrlIndex < mUrls.size() ? mUrls[mCurUrlIndex] : kNone;
}

void HttpRequest::AddParam(std::string name, std::string value) {
  mRequestParams.push_back({std::move(name), std::move(value)});
}

float HttpRequest::Progress() const {
  return mWebRequest ? mWebRequest->DownloadProgress() : 0.0f;
}

std::string HttpRequest::BuildParams(std::span<const RequestParam> params) {
  std::string query;
  for (const RequestParam& param : params) {
    // After the first parameter the query holds at least its '=', so this test is enough to place
    // the separators: a=1 and b="x y" give "a=1&b=x+y".
    if (!query.empty()) query += '&';
    query += param.Name;
    query += '=';
    AppendEscaped(query, param.Value);
  }
  return query;
}

void HttpRequest::OnDestroy() {
  DisposeAttempt();
  mRetryCount = 0;
  mRetriedTimes = 0;
  mCurUrlIndex = 0;
  mUrls.clear();
  mRequestParams.clear();
  mStrParams.clear();
  // Empties the shared object itself, so anyone still holding this response sees no data from here
  // on.
  if (mResponse) mResponse->Clear();
  mResponse.reset();
}

bool HttpRequest::OnExecute() {
  if (mUrls.empty()) return false;
  if (Engine::Application::Current() == nullptr) {
    Engine::Console::LogError("HttpRequest to " + mUrls.front() +
                              ": no application is running, so there is no web client");
    return false;
  }
  mRetriedTimes = 0;
  mCurUrlIndex = 0;
  // Built once for all attempts; parameters added after this point do not reach the retries.
  mStrParams = BuildParams(mRequestParams);
  StartWebRequest();
  return true;
}

void HttpRequest::StartWebRequest() {
  // An attempt still in flight is left to finish rather than replaced.
  if (mWebRequest && !mWebRequest->IsDone()) return;
  DisposeAttempt();
  std::string url = mUrls[mCurUrlIndex];
  if (!mStrParams.empty()) url += '?' + mStrParams;
  // An empty content type sends none: the body goes out as the raw bytes it is.
  mWebRequest = mBinData ? Engine::WebRequest::Post(std::move(url), *mBinData, "")
                         : Engine::WebRequest::Get(std::move(url));
  mWebRequest->SetTimeout(mRequestTimeout > 0 ? mRequestTimeout : 0);
  mWebRequest->SetMaxBodyBytes(mMaxResponseBytes);
  // Disposing the attempt drops this callback, and every path that ends the request or frees
  // it disposes the attempt first, so `this` is alive whenever it runs.
  mWebRequest->Send(Engine::Application::Current()->GetWebClient(),
                    [this](Engine::WebRequest& attempt) { OnResponse(attempt); });
}

void HttpRequest::OnResponse(Engine::WebRequest& attempt) {
  const bool success = attempt.Result() == Engine::WebRequestResult::Success;
  if (attempt.NetworkError() == Engine::WebNetworkError::BodyTooLarge) {
    Engine::Console::LogWarning("HttpRequest: " + attempt.Error());
  }
  if (success || !AdvanceAfterFailure()) {
    Finish(attempt, success);
    return;
  }
  StartWebRequest();
}

// With two addresses and a retry count of 2, the index goes 0, 1 and back to 0, and each wrap
// compares mRetriedTimes with the count: 0 and 1 allow another pass, 2 does not. That makes three
// passes, six attempts. After the last one the index is back at 0, so CurUrl names the first
// address.
bool HttpRequest::AdvanceAfterFailure() {
  if (++mCurUrlIndex < mUrls.size()) return true;
  mCurUrlIndex = 0;
  if (mRetryCount == -1) return true;
  return mRetryCount > 0 && mRetriedTimes++ < mRetryCount;
}

// The body is taken before DisposeAttempt, because `attempt` is the object that call lets go of. A
// failed request gets a Response too, possibly an empty one.
void HttpRequest::Finish(Engine::WebRequest& attempt, bool success) {
  mResponse = std::make_shared<Response>(attempt.Data(), attempt.Text());
  DisposeAttempt();
  SetResult(mResponse);
  SetStatus(success ? EAsyncOpStatus::Succeeded : EAsyncOpStatus::Failed);
  // Held here: a subscriber may release the last reference, which clears the request.
  const std::shared_ptr<Response> response = mResponse;
  OnRequestComplete.Invoke(response, success);
}

// Does nothing when no attempt is held, so it can be called repeatedly. Resetting the pointer
// alone would only drop this reference; Dispose is what cancels the callback.
void HttpRequest::DisposeAttempt() {
  if (!mWebRequest) return;
  mWebRequest->Dispose();
  mWebRequest.reset();
}

}  // namespace Framework
