#pragma once
// One request as the network thread runs it (internal to the module). The main thread fills the
// set-up and hands the transfer over; from then on the network thread alone owns the curl handle
// and the outcome, until it hands the transfer back through a queue whose lock orders the two
// threads. Only the byte counters are read while the transfer runs, so only they are atomic.

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/package.h"
#include "engine/io/relative_path.h"
#include "engine/web/web_body_sink.h"
#include "engine/web/web_headers.h"
#include "engine/web/web_request.h"

namespace Engine {

// A request for a file of the app package, which is read instead of transferred.
struct PackageSource {
  Package package;
  IoResult<RelativePath> path;
};

struct TransferSetup {
  std::string method;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  Bytes body;
  int timeoutSeconds = 0;
  std::uint64_t maxBodyBytes = 0;
  std::filesystem::path authorities;  // empty: the platform's store
  std::shared_ptr<WebBodySink> sink;
  std::optional<PackageSource> packageSource;
};

struct TransferOutcome {
  WebRequestResult result = WebRequestResult::InProgress;
  WebNetworkError networkError = WebNetworkError::None;
  std::string error;
  long responseCode = 0;
  WebHeaders headers;
  Bytes data;

  static TransferOutcome Aborted();  // what a request stopped from outside reads as
};

class Transfer {
 public:
  explicit Transfer(TransferSetup setup);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // A package read runs whole in ReadPackage, on whichever thread calls it.
  bool ReadsPackage() const { return mSetup.packageSource.has_value(); }
  void ReadPackage();

  // Network thread. Open returns the configured handle, or null with the outcome already set
  // when the request has ended at once (a package read, or one that cannot start). Finish records
  // the outcome of an ended transfer, Abort that of one stopped from outside; Close frees the
  // handle and records nothing.
  CURL* Open();
  void Finish(CURLcode code);
  void Abort();
  void Close();

  CURL* Handle() const { return mEasy; }

  // Any thread.
  float DownloadProgress() const;
  float UploadProgress() const;

  // The thread that was handed the transfer back.
  const TransferOutcome& Outcome() const { return mOutcome; }

 private:
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnRead(char* data, std::size_t size, std::size_t count, void* self);
  static int OnSeek(void* self, curl_off_t offset, int origin);

  CURLcode Configure();
  CURLcode ConfigureConnection();
  CURLcode ConfigureCallbacks();
  CURLcode ConfigureMethodAndHeaders();
  void HeaderLine(std::string_view line);
  bool WriteBody(std::span<const std::uint8_t> bytes);
  bool KeepErrorBody(std::span<const std::uint8_t> bytes);
  bool WithinBodyLimit();
  bool WriteToSink(std::span<const std::uint8_t> bytes);
  // The outcome of a transfer that curl ended with `code` after the answer `status`.
  void FinishFailed(CURLcode code, long status);
  void Fail(WebNetworkError kind, std::string error);

  TransferSetup mSetup;
  TransferOutcome mOutcome;
  CURL* mEasy = nullptr;
  curl_slist* mHeaderList = nullptr;
  char mErrorText[CURL_ERROR_SIZE] = {};
  std::string mStatusLine;
  std::string mSinkError;
  bool mBodyTooLarge = false;
  bool mErrorBodyCut = false;
  std::size_t mUploadOffset = 0;
  std::atomic<std::uint64_t> mReceived{0};
  std::atomic<std::uint64_t> mExpected{0};  // 0 while the length of the answer is unknown
  std::atomic<std::uint64_t> mSent{0};
};

}  // namespace Engine
