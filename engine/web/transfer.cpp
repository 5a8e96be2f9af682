/*
 * Carries out one web request, through a libcurl easy handle or by reading from a package, and
 * collects the result in a single outcome. Open returns a configured handle for the caller to run,
 * or null when the outcome is already settled. While curl runs the handle, its callbacks reach the
 * object through a raw pointer to gather headers, pass the body to memory or a sink, and supply
 * the upload. Finish then turns curl's code and the HTTP status into success, an HTTP error or a
 * network error, while Abort discards what was gathered; both release the handle.
 */
#include "engine/web/detail/transfer.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string_view>

namespace Engine {

namespace {

// Returns a view into the given text, so it must not outlive that text. "\tyes \r\n" gives "yes",
// and text made only of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Control characters and blanks are never part of a URL; refusing them here keeps a caller's
// text from smuggling anything past the parser.
bool HasForbiddenUrlBytes(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    // Plain char may be signed, and then a byte such as 0xC3 would be negative and count as a
    // control character. The cast lets bytes from 0x80 up pass.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

// Serves both failures while setting options and failures of the transfer itself. Codes without a
// case of their own become Transfer. FinishFailed handles the codes that need more context before
// it comes here.
WebNetworkError KindOf(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return WebNetworkError::InvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebNetworkError::CannotResolve;
    case CURLE_COULDNT_CONNECT: return WebNetworkError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return WebNetworkError::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED: return WebNetworkError::Tls;
    case CURLE_WRITE_ERROR: return WebNetworkError::BodyWrite;
    case CURLE_ABORTED_BY_CALLBACK: return WebNetworkError::Aborted;
    default: return WebNetworkError::Transfer;
  }
}

// Sets options until one fails and keeps that failure.
class OptionSetter {
 public:
  explicit OptionSetter(CURL* easy) : mEasy(easy) {}

  // curl_easy_setopt is variadic and converts nothing, so the value must already have the type the
  // option expects. That is why callers pass 1L and explicit casts.
  template <class V>
  void operator()(CURLoption option, V value) {
    // After a failure, later calls do nothing, so Code() returns the first error and a long list
    // of options needs only one check at its end.
    if (mCode == CURLE_OK) mCode = curl_easy_setopt(mEasy, option, value);
  }

  CURLcode Code() const { return mCode; }

 private:
  CURL* mEasy;
  CURLcode mCode = CURLE_OK;
};

// A transfer that began on https never falls back to plain http on a server's word.
const char* RedirectProtocols(std::string_view url) {
  constexpr std::string_view kHttps = "https:";
  const bool secure = url.size() >= kHttps.size() &&
                      std::equal(kHttps.begin(), kHttps.end(), url.begin(), [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                      });
  return secure ? "https" : "http,https";
}

// curl removes a header given as "Name:" and sends an empty one given as "Name;".
std::string HeaderLineFor(const std::string& name, const std::string& value) {
  // An empty value must still be sent, hence the semicolon: "X-A" with "" gives "X-A;", and with
  // "1" it gives "X-A: 1".
  return value.empty() ? name + ";" : name + ": " + value;
}

}  // namespace

TransferOutcome TransferOutcome::Aborted() {
  TransferOutcome outcome;
  outcome.result = WebRequestResult::NetworkError;
  outcome.networkError = WebNetworkError::Aborted;
  outcome.error = "Request aborted";
  return outcome;
}

Transfer::Transfer(TransferSetup setup) : mSetup(std::move(setup)) {}

Transfer::~Transfer() {
  Close();
}

// A null return means that the outcome is already filled in, by the package or by a failure, and
// there is nothing to run. A returned handle still belongs to this object, which frees it in
// Close.
CURL* Transfer::Open() {
  if (ReadsPackage()) {
    ReadPackage();
    return nullptr;
  }
  if (mSetup.url.empty() || HasForbiddenUrlBytes(mSetup.url)) {
    Fail(WebNetworkError::InvalidUrl, "Invalid URL \"" + mSetup.url + "\"");
    return nullptr;
  }
  mEasy = curl_easy_init();
  if (mEasy == nullptr) {
    Fail(WebNetworkError::Transfer, "Could not create a transfer for " + mSetup.url);
    return nullptr;
  }
  const CURLcode code = Configure();
  if (code != CURLE_OK) {
    // Frees the half-configured handle and any header list, so a null return leaves nothing open.
    Close();
    Fail(KindOf(code),
         std::string("Could not set up ") + mSetup.url + ": " + curl_easy_strerror(code));
    return nullptr;
  }
  return mEasy;
}

CURLcode Transfer::Configure() {
  CURLcode code = ConfigureConnection();
  if (code == CURLE_OK) code = ConfigureCallbacks();
  if (code == CURLE_OK) code = ConfigureMethodAndHeaders();
  return code;
}

// curl writes its message into mErrorText, a member, so the object must stay where it is while the
// handle is open. The timeout is given in seconds and passed on in milliseconds, so 1 becomes
// 1000; 0 means no limit to curl.
CURLcode Transfer::ConfigureConnection() {
  OptionSetter set(mEasy);
  set(CURLOPT_URL, mSetup.url.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_ERRORBUFFER, mErrorText);
  // Only HTTP and HTTPS, also after a redirect: a server must not turn a download into a read
  // of a local file or another protocol.
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(mSetup.url));
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, WebRequest::MaxRedirects);
  // The platform's chain of trust and host-name check, stated so that nobody turns them off.
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // With its own authorities file, a request must not also accept those in curl's default
  // directory, so that path is cleared. Without one, curl's defaults stay in force.
  if (!mSetup.authorities.empty()) {
    set(CURLOPT_CAINFO, mSetup.authorities.c_str());
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(mSetup.timeoutSeconds) * 1000L);
  return set.Code();
}

// Both callbacks get this object as a raw pointer, which is another reason why it must not move or
// die before Close.
CURLcode Transfer::ConfigureCallbacks() {
  OptionSetter set(mEasy);
  set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  return set.Code();
}

// curl copies each line into the list but keeps using the list itself during the transfer, so it
// is a member and is freed only in Close.
CURLcode Transfer::ConfigureMethodAndHeaders() {
  OptionSetter set(mEasy);
  bool hasContentType = false;
  for (const auto& [name, value] : mSetup.headers) {
    // Compared without regard to case, so a caller's "content-type" also keeps the default from
    // being removed below.
    hasContentType = hasContentType || WebHeaderNameLess::Equal(name, "Content-Type");
    mHeaderList = curl_slist_append(mHeaderList, HeaderLineFor(name, value).c_str());
  }
  if (mSetup.method == "POST") {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mSetup.body.size()));
    set(CURLOPT_READFUNCTION, &Transfer::OnRead);
    set(CURLOPT_READDATA, static_cast<void*>(this));
    set(CURLOPT_SEEKFUNCTION, &Transfer::OnSeek);
    set(CURLOPT_SEEKDATA, static_cast<void*>(this));
    // A raw body has no form encoding, and waiting for "100 Continue" only adds a round trip.
    if (!hasContentType) mHeaderList = curl_slist_append(mHeaderList, "Content-Type:");
    // A name with a colon and no value removes curl's own header. HeaderLineFor never produces
    // this form for an empty value, so the two meanings stay apart.
    mHeaderList = curl_slist_append(mHeaderList, "Expect:");
  } else {
    set(CURLOPT_HTTPGET, 1L);
  }
  set(CURLOPT_HTTPHEADER, mHeaderList);
  return set.Code();
}

void Transfer::Finish(CURLcode code) {
  long status = 0;
  // Has to be read before Close frees the handle. It stays 0 when no answer arrived.
  if (mEasy != nullptr) curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
  mOutcome.responseCode = status;
  // Cutting an error body makes curl report a write error, although the status is known and the
  // cut was intended. The flag sends that case on to the HTTP error branch.
  if (code != CURLE_OK && !mErrorBodyCut) {
    FinishFailed(code, status);
  } else if (status >= 400) {
    mOutcome.result = WebRequestResult::HttpError;
    // The server's own line, such as "HTTP/1.1 404 Not Found", is preferred; without one the text
    // is "HTTP 404".
    mOutcome.error = mStatusLine.empty() ? "HTTP " + std::to_string(status) : mStatusLine;
    if (mErrorBodyCut) {
      mOutcome.error += " (the error body was cut at " +
                        std::to_string(WebRequest::MaxErrorBodyBytes) + " bytes)";
    }
  } else {
    mOutcome.result = WebRequestResult::Success;
  }
  Close();
}

// One curl code can have several causes, so the flags and the status are looked at before KindOf.
// A write error may be the size limit or the sink. An unsupported protocol with a 3xx status is a
// refused redirect target; with status 0 it was the request's own URL, and KindOf makes it
// InvalidUrl.
void Transfer::FinishFailed(CURLcode code, long status) {
  const std::string curlText = mErrorText[0] != '\0' ? mErrorText : curl_easy_strerror(code);
  if (code == CURLE_WRITE_ERROR && mBodyTooLarge) {
    // Drops the part that was already stored, so an oversized answer leaves no partial body
    // behind.
    mOutcome.data.clear();
    Fail(WebNetworkError::BodyTooLarge, "The answer of " + mSetup.url + " is larger than its " +
                                            std::to_string(mSetup.maxBodyBytes) + "-byte limit");
  } else if (code == CURLE_WRITE_ERROR && !mSinkError.empty()) {
    Fail(WebNetworkError::BodyWrite, mSinkError);
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    Fail(WebNetworkError::Redirect,
         "More than " + std::to_string(WebRequest::MaxRedirects) + " redirects from " + mSetup.url);
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
    Fail(WebNetworkError::Redirect,
         "A redirect from " + mSetup.url + " to a refused address (" + curlText + ")");
  } else {
    Fail(KindOf(code), curlText);
  }
}

void Transfer::Abort() {
  Close();
  // Replaces the whole outcome, so headers and data gathered so far go as well.
  mOutcome = TransferOutcome::Aborted();
}

// Can be called repeatedly, as the destructor does after Finish or Abort: both pointers are reset,
// and curl accepts a null list. The handle goes before the list it refers to.
void Transfer::Close() {
  if (mEasy != nullptr) curl_easy_cleanup(mEasy);
  mEasy = nullptr;
  curl_slist_free_all(mHeaderList);
  mHeaderList = nullptr;
}

// Sets only the result, kind and text. A status and headers gathered earlier stay, so a refused
// redirect can still show its 302.
void Transfer::Fail(WebNetworkError kind, std::string error) {
  mOutcome.result = WebRequestResult::NetworkError;
  mOutcome.networkError = kind;
  mOutcome.error = std::move(error);
}

float Transfer::DownloadProgress() const {
  const std::uint64_t expected = mExpected.load();
  // Zero stands for a length that is not known, so progress stays at 0 until the headers have
  // given one. With 50 of 200 bytes received the result is 0.25.
  if (expected == 0) return 0.0f;
  const double ratio = static_cast<double>(mReceived.load()) / static_cast<double>(expected);
  return static_cast<float>(std::min(ratio, 1.0));
}

float Transfer::UploadProgress() const {
  // Avoids dividing by zero when there is nothing to upload.
  if (mSetup.body.empty()) return 0.0f;
  return static_cast<float>(static_cast<double>(mSent.load()) /
                            static_cast<double>(mSetup.body.size()));
}

std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  static_cast<Transfer*>(self)->HeaderLine(std::string_view(data, size * count));
  // curl treats any other count as a failure, so lines that HeaderLine ignores are still reported
  // as consumed.
  return size * count;
}

// Every answer on the way (an interim 100, each redirect, the final one) starts with its status
// line, so the headers kept are those of the last answer.
void Transfer::HeaderLine(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    mStatusLine = Trim(line);
    mOutcome.headers.clear();
    // The length of a redirect's answer must not serve as the total for the answer that follows
    // it.
    mExpected = 0;
    return;
  }
  // The blank line ends a block of headers. curl reports -1 for an unknown length, and then
  // mExpected keeps its 0.
  if (Trim(line).empty()) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(mEasy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0) {
      mExpected = static_cast<std::uint64_t>(length);
    }
    return;
  }
  const auto colon = line.find(':');
  // Skips lines without a colon and continuation lines that begin with a blank. front() is valid
  // here because empty lines have returned above.
  if (colon == std::string_view::npos || line.front() == ' ' || line.front() == '\t') return;
  const std::string name(Trim(line.substr(0, colon)));
  const std::string_view value = Trim(line.substr(colon + 1));
  if (name.empty()) return;
  auto [it, added] = mOutcome.headers.try_emplace(name, value);
  // A repeated header is joined to the first one: "a" and then "b" become "a, b".
  if (!added) it->second.append(", ").append(value);
}

std::size_t Transfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
  const std::size_t length = size * count;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  // Returning 0 for a chunk makes curl stop with CURLE_WRITE_ERROR; the flags and text set on the
  // way tell Finish why.
  return static_cast<Transfer*>(self)->WriteBody({bytes, length}) ? length : 0;
}

bool Transfer::WriteBody(std::span<const std::uint8_t> bytes) {
  // Counted first, so that whoever sees the bytes arrive also sees the progress they make.
  mReceived += bytes.size();
  long status = 0;
  curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
  // Tested before the size limit and the sink, so an error page is not taken for the requested
  // content and is not subject to maxBodyBytes.
  if (status >= 400) return KeepErrorBody(bytes);
  if (!WithinBodyLimit()) return false;
  if (mSetup.sink == nullptr) {
    mOutcome.data.insert(mOutcome.data.end(), bytes.begin(), bytes.end());
    return true;
  }
  return WriteToSink(bytes);
}

// An error body only explains the status, so a small head of it does; reading stops there.
bool Transfer::KeepErrorBody(std::span<const std::uint8_t> bytes) {
  // Cannot wrap below zero, since no more than the maximum is ever stored. With 10 bytes of room
  // and 25 arriving, 10 are kept and the body counts as cut; exactly 10 would fit without a cut.
  const std::size_t room = WebRequest::MaxErrorBodyBytes - mOutcome.data.size();
  mOutcome.data.insert(mOutcome.data.end(), bytes.begin(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(std::min(room, bytes.size())));
  mErrorBodyCut = bytes.size() > room;
  return !mErrorBodyCut;
}

bool Transfer::WithinBodyLimit() {
  // The count already includes the current chunk, so the chunk that crosses the limit is neither
  // stored nor passed on. A body of exactly the limit is accepted.
  mBodyTooLarge = mReceived.load() > mSetup.maxBodyBytes;
  return !mBodyTooLarge;
}

// Exceptions end here because they must not pass through curl's C code. Both a refusal and a throw
// become false, with the reason kept in mSinkError.
bool Transfer::WriteToSink(std::span<const std::uint8_t> bytes) {
  try {
    if (mSetup.sink->Write(bytes)) return true;
    mSinkError = "The body sink refused the data of " + mSetup.url;
  } catch (const std::exception& error) {
    mSinkError = "The body sink failed for " + mSetup.url + ": " + error.what();
  } catch (...) {
    mSinkError = "The body sink failed for " + mSetup.url;
  }
  return false;
}

// Answers as a server of the package would: a missing file is a 404, a path that would leave
// the package is no valid address at all.
void Transfer::ReadPackage() {
  const PackageSource& source = *mSetup.packageSource;
  if (!source.path) {
    Fail(WebNetworkError::InvalidUrl,
         "Invalid package URL \"" + mSetup.url + "\": " + source.path.Error().Message());
    return;
  }
  IoResult<Bytes> read = source.package.ReadBytes(*source.path);
  if (!read) {
    const IoError& error = read.Error();
    // A path of the wrong kind is answered like a missing one. Other read errors have no HTTP
    // status and become network errors.
    if (error.Code() == IoErrc::NotFound || error.Code() == IoErrc::WrongKind) {
      mOutcome.result = WebRequestResult::HttpError;
      mOutcome.responseCode = 404;
      mOutcome.error = "404 Not Found: " + error.Message();
    } else {
      Fail(error.Code() == IoErrc::InvalidPath ? WebNetworkError::InvalidUrl
                                               : WebNetworkError::Transfer,
           error.Message());
    }
    return;
  }
  Bytes& bytes = read.Value();
  // The file is read in one go, so both counters jump to its size. For an empty file both are 0
  // and DownloadProgress stays at 0.
  mExpected = bytes.size();
  mReceived = bytes.size();
  mOutcome.responseCode = 200;
  if (mSetup.sink == nullptr) {
    mOutcome.data = std::move(bytes);
  } else if (!WriteToSink(bytes)) {
    // The status stays 200 here, as it does when a sink refuses an answer from a server.
    Fail(WebNetworkError::BodyWrite, mSinkError);
    return;
  }
  mOutcome.result = WebRequestResult::Success;
}

std::size_t Transfer::OnRead(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  const Bytes& body = transfer.mSetup.body;
  // The offset never passes the end of the body, so the subtraction cannot wrap. With 70 bytes, 64
  // of them sent, the next call copies 6, and the one after returns 0, which tells curl that the
  // body is complete.
  const std::size_t length = std::min(size * count, body.size() - transfer.mUploadOffset);
  std::memcpy(data, body.data() + transfer.mUploadOffset, length);
  transfer.mUploadOffset += length;
  transfer.mSent = transfer.mUploadOffset;
  return length;
}

// curl rewinds the body when it must send it again, e.g. after a redirect that keeps the POST.
int Transfer::OnSeek(void* self, curl_off_t offset, int origin) {
  auto& transfer = *static_cast<Transfer*>(self);
  // Only absolute positions inside the body are accepted; one equal to its size is valid and
  // leaves nothing to read. This check is what keeps the subtraction in OnRead in range.
  if (origin != SEEK_SET || offset < 0 ||
      static_cast<std::uint64_t>(offset) > transfer.mSetup.body.size()) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  transfer.mUploadOffset = static_cast<std::size_t>(offset);
  // The sent count goes back with the offset, so upload progress can fall when a body is sent
  // again.
  transfer.mSent = transfer.mUploadOffset;
  return CURL_SEEKFUNC_OK;
}

}  // namespace Engine
