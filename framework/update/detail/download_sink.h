#pragma once
// Internal to the downloads: where a transfer's body goes. Pieces arrive on the network thread
// and go straight into an atomic writer (a hidden temporary file beside the target); the main
// thread reads the count of bytes to notice a stall, and commits or abandons the file once the
// transfer has ended. A lock keeps the two threads apart, because a transfer that is aborted may
// still be writing when the main thread abandons the file.
//
// When the body is to be checked, its hash is computed on the worker pool as the pieces arrive:
// the network thread only copies each piece into a queue, so that one thread serving every
// transfer is not held up hashing them one after another. A job drains the queue under the
// hashing lock; Digest takes that lock too and hashes whatever is still queued itself, so the
// result never waits for a job the pool has not started.

#include <sodium.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/worker_pool.h"
#include "engine/io/atomic_file_writer.h"
#include "engine/io/io_result.h"
#include "engine/web/web_body_sink.h"

namespace Framework {

class DownloadSink final : public Engine::WebBodySink,
                           public std::enable_shared_from_this<DownloadSink> {
 public:
  // `maxLength` below 0 takes any length; with a `hasher` the BLAKE2b-256 of the body is
  // computed on that pool, which must outlive the transfer; `flushed` makes Commit wait until
  // the file is on disk.
  DownloadSink(Engine::AtomicFileWriter writer, std::int64_t maxLength,
               Engine::WorkerPool* hasher, bool flushed);

  // Network thread. False, with the reason kept, when the file refuses the bytes or the body
  // grows beyond the limit.
  bool Write(std::span<const std::uint8_t> bytes) override;

  std::uint64_t Received() const { return mReceived.load(std::memory_order_relaxed); }
  // Why Write refused; empty while it has not.
  std::string Failure() const;
  // Lowercase hex of the hash of the body written so far; empty when not hashed.
  std::string Digest();
  // Renames the file over the target, flushed first when the sink was made so.
  Engine::IoResult<void> Commit();
  // Removes the temporary file; later writes are refused.
  void Abandon();

 private:
  // Worker pool: hashes the queue until it is empty.
  void HashQueued();
  // Hashes the pieces queued so far; the caller holds mHashMutex.
  void HashBatch();

  mutable std::mutex mMutex;  // the writer, the failure and the queue
  std::optional<Engine::AtomicFileWriter> mWriter;
  std::int64_t mMaxLength;
  Engine::WorkerPool* mHasher;
  bool mFlushed;
  std::string mFailure;
  std::vector<std::uint8_t> mUnhashed;
  bool mHashJobQueued = false;
  std::mutex mHashMutex;  // the hash state
  crypto_generichash_state mHash{};
  std::vector<std::uint8_t> mBatch;  // reused by whoever holds mHashMutex
  std::atomic<std::uint64_t> mReceived{0};
};

}  // namespace Framework
