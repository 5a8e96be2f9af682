/*
 * Carries one web request from Created through Running to Done or Aborted, with the state deciding
 * which calls are accepted and what the getters read. Setters fill the request until a send moves
 * its headers, body and sink into a Transfer. Send hands the request to the client's core, whose
 * Deliver later calls Complete on the draining thread; SendAndWait blocks instead and marks the
 * request done itself. The result getters go through CurrentOutcome, so the transfer's own outcome
 * is read only once the request is Done.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <cstring>

#include "engine/core/console.h"
#include "engine/web/detail/transfer.h"
#include "engine/web/detail/web_client_core.h"
#include "engine/web/web_client.h"

namespace Engine {

namespace {

bool IsTokenChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
         (byte >= 'A' && byte <= 'Z') || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsValidHeaderName(std::string_view name) {
  // The empty name is refused separately because all_of holds for an empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
}

// A value may hold blanks and any visible byte, never a line break that would start a header of
// the caller's text's choosing.
bool IsValidHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed, fall below
    // 0x20 and be refused.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
}

const TransferOutcome& PendingOutcome() {
  static const TransferOutcome sPending;
  return sPending;
}

const TransferOutcome& AbortedOutcome() {
  static const TransferOutcome sAborted = TransferOutcome::Aborted();
  return sAborted;
}

}  // namespace

std::string_view ResultName(WebRequestResult result) {
  switch (result) {
    case WebRequestResult::InProgress: return "InProgress";
    case WebRequestResult::Success: return "Success";
    case WebRequestResult::NetworkError: return "NetworkError";
    case WebRequestResult::HttpError: return "HttpError";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

std::string_view NetworkErrorName(WebNetworkError error) {
  switch (error) {
    case WebNetworkError::None: return "None";
    case WebNetworkError::InvalidUrl: return "InvalidUrl";
    case WebNetworkError::CannotResolve: return "CannotResolve";
    case WebNetworkError::CannotConnect: return "CannotConnect";
    case WebNetworkError::Timeout: return "Timeout";
    case WebNetworkError::Tls: return "Tls";
    case WebNetworkError::BodyWrite: return "BodyWrite";
    case WebNetworkError::Aborted: return "Aborted";
    case WebNetworkError::Transfer: return "Transfer";
    case WebNetworkError::BodyTooLarge: return "BodyTooLarge";
    case WebNetworkError::Redirect: return "Redirect";
  }
  return "?";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Passkey{}, "GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Bytes body, std::string contentType) {
  auto request = std::make_shared<WebRequest>(Passkey{}, "POST", std::move(url));
  request->mBody = std::move(body);
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
  return request;
}

WebRequest::WebRequest(Passkey, std::string method, std::string url)
    : mMethod(std::move(method)), mUrl(std::move(url)) {}

WebRequest::~WebRequest() = default;

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (!CheckNotSent("cannot take a header")) return false;
  if (!IsValidHeaderName(name) || !IsValidHeaderValue(value)) {
    Console::LogError("Web request " + mMethod + " " + mUrl + ": refused the header \"" +
                      std::string(name) + "\" (invalid name or value)");
    return false;
  }
  // Names match without regard to case, so setting "content-type" after Post set "Content-Type"
  // changes that entry's value and keeps its first spelling.
  const auto same = std::find_if(
      mRequestHeaders.begin(), mRequestHeaders.end(),
      [&](const auto& header) { return WebHeaderNameLess::Equal(header.first, name); });
  if (same != mRequestHeaders.end()) {
    same->second = value;
  } else {
    mRequestHeaders.emplace_back(name, value);
  }
  return true;
}

bool WebRequest::SetTimeout(int seconds) {
  if (!CheckNotSent("cannot take a time-out")) return false;
  if (seconds < 0) {
    Console::LogError("Web request " + mMethod + " " + mUrl + ": refused the negative time-out " +
                      std::to_string(seconds));
    return false;
  }
  mTimeoutSeconds = seconds;
  return true;
}

bool WebRequest::SetBodySink(std::shared_ptr<WebBodySink> sink) {
  if (!CheckNotSent("cannot take a body sink")) return false;
  mSink = std::move(sink);
  return true;
}

bool WebRequest::SetMaxBodyBytes(std::uint64_t bytes) {
  if (!CheckNotSent("cannot take a body limit")) return false;
  mMaxBodyBytes = bytes;
  return true;
}

bool WebRequest::Send(WebClient& client, Completion onComplete) {
  if (!CheckNotSent("cannot be sent again")) return false;
  // Must come before the core's Send, which takes the request's mTransfer as the key of its
  // running entry.
  StartTransfer(client);
  mOnComplete = std::move(onComplete);
  client.mCore->Send(shared_from_this());
  return true;
}

bool WebRequest::SendAndWait(WebClient& client) {
  if (!CheckNotSent("cannot be sent again")) return false;
  StartTransfer(client);
  // A package file is read right here on the calling thread; only a network transfer goes through
  // the core's loop.
  if (mTransfer->ReadsPackage()) {
    mTransfer->ReadPackage();
  } else {
    client.mCore->RunBlocking(mTransfer);
  }
  // Set only after the wait, when the transfer has ended and its outcome may be read; no Deliver
  // follows to call Complete.
  mState = State::Done;
  return true;
}

void WebRequest::Dispose() {
  mOnComplete = nullptr;
  const State was = mState;
  if (was == State::Done) return;
  mState = State::Aborted;
  // A request that was never sent has no transfer to cancel, and one already aborted was cancelled
  // before.
  if (was != State::Running) return;
  // Cancel erases the core's reference to this request, perhaps the last one, which would destroy
  // mTransfer while Cancel still uses it. The local copy keeps the transfer alive, and no member
  // may be touched after the call.
  const std::shared_ptr<Transfer> transfer = mTransfer;
  if (auto core = mClient.lock()) core->Cancel(transfer);  // may release this request
}

bool WebRequest::IsDone() const {
  return mState == State::Done || mState == State::Aborted;
}

WebRequestResult WebRequest::Result() const {
  return CurrentOutcome().result;
}

WebNetworkError WebRequest::NetworkError() const {
  return CurrentOutcome().networkError;
}

const std::string& WebRequest::Error() const {
  return CurrentOutcome().error;
}

long WebRequest::ResponseCode() const {
  return CurrentOutcome().responseCode;
}

const WebHeaders& WebRequest::ResponseHeaders() const {
  return CurrentOutcome().headers;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  const WebHeaders& headers = ResponseHeaders();
  // The comparator is transparent, so the lookup takes the string_view without building a string.
  const auto it = headers.find(name);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

// A reference taken before completion points at the shared pending outcome and never fills in;
// fetch it again once the request is done.
const Bytes& WebRequest::Data() const {
  return CurrentOutcome().data;
}

std::string WebRequest::Text() const {
  const Bytes& data = Data();
  return std::string(data.begin(), data.end());
}

float WebRequest::DownloadProgress() const {
  // Done reads as 1 even after a failure. The Running test below also guards mTransfer, which is
  // null until a send.
  if (mState == State::Done) return 1.0f;
  return mState == State::Running ? mTransfer->DownloadProgress() : 0.0f;
}

float WebRequest::UploadProgress() const {
  if (mState == State::Done) return 1.0f;
  return mState == State::Running ? mTransfer->UploadProgress() : 0.0f;
}

// `what` is spliced into the middle of the message, as in "Web request GET <url> cannot be sent
// again: it was sent or disposed before".
bool WebRequest::CheckNotSent(std::string_view what) const {
  if (mState == State::Created) return true;
  Console::LogError("Web request " + mMethod + " " + mUrl + " " + std::string(what) +
                    ": it was sent or disposed before");
  return false;
}

void WebRequest::StartTransfer(WebClient& client) {
  mState = State::Running;
  mClient = client.mCore;
  // Method and URL are copied because getters and log messages still need them, while the rest is
  // moved out, which is safe as no setter or second send passes CheckNotSent from here on. Only a
  // GET looks in the package; a POST below the package root goes to the network.
  mTransfer = std::make_shared<Transfer>(
      TransferSetup{mMethod, mUrl, std::move(mRequestHeaders), std::move(mBody), mTimeoutSeconds,
                    mMaxBodyBytes, client.mCore->Authorities(), std::move(mSink),
                    mMethod == "GET" ? client.mCore->PackageSourceFor(mUrl) : std::nullopt});
}

// The outcome belongs to the network thread until the request is done; a request disposed
// while running never reads it.
const TransferOutcome& WebRequest::CurrentOutcome() const {
  switch (mState) {
    case State::Done: return mTransfer->Outcome();
    case State::Aborted: return AbortedOutcome();
    // Created and Running both read as pending, even if the network thread has already finished
    // but Deliver has not run yet.
    default: return PendingOutcome();
  }
}

void WebRequest::Complete() {
  mState = State::Done;
  // Moved to a local so that a Dispose inside the callback cannot destroy the function while it
  // runs, and so that whatever it captured, perhaps this request, is released afterwards.
  Completion onComplete = std::exchange(mOnComplete, nullptr);
  if (onComplete) onComplete(*this);
}

// Called by the core's destructor for requests still running, so unlike Dispose it does not call
// back into the core.
void WebRequest::Abort() {
  mState = State::Aborted;
  mOnComplete = nullptr;
}

}  // namespace Engine
