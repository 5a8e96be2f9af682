#pragma once
// Internal to the downloads: where a transfer's body goes. Pieces arrive on the network thread
// and go straight into an atomic writer (a hidden temporary file beside the target), hashed on
// the way when a hash is to be checked; the main thread reads the count of bytes to notice a
// stall, and commits or abandons the file once the transfer has ended. A lock keeps the two
// threads apart, because a transfer that is aborted may still be writing when the main thread
// abandons the file.

#include <sodium.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "engine/io/atomic_file_writer.h"
#include "engine/io/io_result.h"
#include "engine/web/web_body_sink.h"

namespace Framework {

class DownloadSink final : public Engine::WebBodySink {
 public:
  // `maxLength` below 0 takes any length; `hashed` computes the BLAKE2b-256 of the body.
  DownloadSink(Engine::AtomicFileWriter writer, std::int64_t maxLength, bool hashed);

  // Network thread. False, with the reason kept, when the file refuses the bytes or the body
  // grows beyond the limit.
  bool Write(std::span<const std::uint8_t> bytes) override;

  std::uint64_t Received() const { return mReceived.load(std::memory_order_relaxed); }
  // Why Write refused; empty while it has not.
  std::string Failure() const;
  // Lowercase hex of the body's hash so far; empty when not hashed.
  std::string Digest();
  // Flushes the file and renames it over the target.
  Engine::IoResult<void> Commit();
  // Removes the temporary file; later writes are refused.
  void Abandon();

 private:
  mutable std::mutex mMutex;
  std::optional<Engine::AtomicFileWriter> mWriter;
  std::int64_t mMaxLength;
  bool mHashed;
  crypto_generichash_state mHash{};
  std::string mFailure;
  std::atomic<std::uint64_t> mReceived{0};
};

}  // namespace Framework
