#pragma once
// One HTTP GET or POST, set up on the main thread, run by a WebClient on its network thread and
// completed back on the main thread. A request is sent once; Dispose ends it at any moment and
// guarantees that its completion callback never runs afterwards. A GET of a URL below the
// client's package root reads that file of the app package instead (WebClient::ServePackage).
// A request is used from one thread, the one that sends it.
//
//   auto request = Engine::WebRequest::Get("https://example.org/version");
//   request->SetTimeout(3);
//   request->Send(client, [](Engine::WebRequest& done) {
//     if (done.Result() == Engine::WebRequestResult::Success) Use(done.Text());
//   });

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "engine/web/web_body_sink.h"
#include "engine/web/web_headers.h"

namespace Engine {

class Transfer;
struct TransferOutcome;
class WebClient;
class WebClientCore;

enum class WebRequestResult : std::uint8_t {
  InProgress,    // not sent yet, or running
  Success,       // an answer with a status below 400
  NetworkError,  // no usable answer: see WebNetworkError
  HttpError,     // an answer with a status of 400 or above
};

enum class WebNetworkError : std::uint8_t {
  None,
  InvalidUrl,     // malformed, or a scheme other than http and https
  CannotResolve,  // the host name did not resolve
  CannotConnect,  // refused or unreachable
  Timeout,
  Tls,        // handshake failed or the certificate did not validate
  BodyWrite,     // the body sink refused the data
  Aborted,       // disposed, or the client shut down, while running
  Transfer,      // the connection broke or the answer was not valid HTTP
  BodyTooLarge,  // the answer's body grew past the request's limit
  Redirect,      // too many redirects, or one to a refused address (https to http)
};

std::string_view ResultName(WebRequestResult result);
std::string_view NetworkErrorName(WebNetworkError error);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  struct Passkey {};

 public:
  using Completion = std::function<void(WebRequest&)>;

  // What the body of a successful answer may hold unless SetMaxBodyBytes says otherwise.
  static constexpr std::uint64_t DefaultMaxBodyBytes = std::uint64_t{16} << 20;
  // What is kept of the body of an answer with an error status; the rest is not read.
  static constexpr std::uint64_t MaxErrorBodyBytes = std::uint64_t{64} << 10;
  // Redirects followed at most; each stays within http and https, and one that starts on https
  // stays on https.
  static constexpr long MaxRedirects = 10;

  static std::shared_ptr<WebRequest> Get(std::string url);
  // An empty content type sends the body with no Content-Type header at all.
  static std::shared_ptr<WebRequest> Post(std::string url, Bytes body, std::string contentType);

  WebRequest(Passkey, std::string method, std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Set-up, before Send only; false (and a console error naming the request) otherwise or for
  // a name or value that is not a valid header field. Setting a name again replaces its value.
  bool SetRequestHeader(std::string_view name, std::string_view value);
  bool SetTimeout(int seconds);  // for the whole transfer; 0, the default, means none
  bool SetBodySink(std::shared_ptr<WebBodySink> sink);
  // The most bytes the body of a successful answer may hold, kept or handed to the sink,
  // counted as they arrive: past it the transfer stops as a network error of kind BodyTooLarge.
  // Error bodies are kept up to MaxErrorBodyBytes whatever this says. Files of the app package
  // are read whole.
  bool SetMaxBodyBytes(std::uint64_t bytes);

  // Starts the transfer; `onComplete` runs later on the thread that drains the client's
  // main-thread queue, once, unless the request is disposed first. While it runs the client
  // keeps the request alive. False when the request was already sent or disposed.
  bool Send(WebClient& client, Completion onComplete = {});

  // Runs the transfer and blocks the calling thread until it has ended; no callback. For the
  // few reads that must finish before anything else can go on.
  bool SendAndWait(WebClient& client);

  // Aborts a running transfer and drops the callback; safe at any time, more than once. A
  // request disposed before its completion ran reads as aborted; one disposed after keeps its
  // answer.
  void Dispose();

  const std::string& Method() const { return mMethod; }
  const std::string& Url() const { return mUrl; }
  int Timeout() const { return mTimeoutSeconds; }
  std::uint64_t MaxBodyBytes() const { return mMaxBodyBytes; }

  bool IsDone() const;  // completed with any result, or disposed
  WebRequestResult Result() const;
  bool IsNetworkError() const { return Result() == WebRequestResult::NetworkError; }
  bool IsHttpError() const { return Result() == WebRequestResult::HttpError; }
  WebNetworkError NetworkError() const;
  const std::string& Error() const;  // empty on success

  long ResponseCode() const;  // 0 until an answer arrived
  const WebHeaders& ResponseHeaders() const;
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  const Bytes& Data() const;  // empty when a sink took the body
  std::string Text() const;   // the same bytes as text, unchanged

  // 0 to 1; readable while the transfer runs. Download progress stays 0 while the answer's
  // length is unknown; both are 1 once the request has completed, 0 when it was aborted.
  float DownloadProgress() const;
  float UploadProgress() const;

 private:
  friend class WebClientCore;
  enum class State : std::uint8_t { Created, Running, Done, Aborted };

  bool CheckNotSent(std::string_view what) const;
  void StartTransfer(WebClient& client);
  const TransferOutcome& CurrentOutcome() const;
  void Complete();
  void Abort();

  std::string mMethod;
  std::string mUrl;
  int mTimeoutSeconds = 0;
  std::uint64_t mMaxBodyBytes = DefaultMaxBodyBytes;
  std::vector<std::pair<std::string, std::string>> mRequestHeaders;
  Bytes mBody;  // moved into the transfer when sent
  std::shared_ptr<WebBodySink> mSink;
  State mState = State::Created;
  std::shared_ptr<Transfer> mTransfer;
  std::weak_ptr<WebClientCore> mClient;
  Completion mOnComplete;
};

}  // namespace Engine
