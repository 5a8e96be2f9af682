/*
 * Takes the body of one transfer piece by piece, writes it through an atomic file writer and, when
 * asked, hashes it on the way. One mutex guards the writer, the hash state and the failure text.
 * The first failure stays and refuses later pieces; Commit and Abandon both drop the writer, after
 * which Write refuses too.
 */
#include "framework/update/detail/download_sink.h"

#include <utility>

#include "framework/services/utility_bytes.h"

namespace Framework {

DownloadSink::DownloadSink(Engine::AtomicFileWriter writer, std::int64_t maxLength, bool hashed)
    : mWriter(std::move(writer)), mMaxLength(maxLength), mHashed(hashed) {
  if (mHashed) crypto_generichash_init(&mHash, nullptr, 0, crypto_generichash_BYTES);
}

bool DownloadSink::Write(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mMutex);
  if (!mWriter || !mFailure.empty()) return false;
  // Checked before the piece is written: with a limit of 10 and 8 bytes received, a piece of 3
  // makes 11 and is refused whole. A negative limit means none.
  const std::uint64_t received = mReceived.load(std::memory_order_relaxed) + bytes.size();
  if (mMaxLength >= 0 && received > static_cast<std::uint64_t>(mMaxLength)) {
    mFailure = "the body is longer than the expected " + std::to_string(mMaxLength) + " bytes";
    return false;
  }
  if (Engine::IoResult<void> written = mWriter->Write(bytes); !written) {
    mFailure = written.Error().Message();
    return false;
  }
  if (mHashed) crypto_generichash_update(&mHash, bytes.data(), bytes.size());
  mReceived.store(received, std::memory_order_relaxed);
  return true;
}

std::string DownloadSink::Failure() const {
  std::lock_guard lock(mMutex);
  return mFailure;
}

std::string DownloadSink::Digest() {
  std::lock_guard lock(mMutex);
  if (!mHashed) return {};
  // Finalizing alters the state, so it works on a copy and later pieces can still be hashed.
  crypto_generichash_state copy = mHash;
  std::uint8_t digest[crypto_generichash_BYTES];
  crypto_generichash_final(&copy, digest, sizeof digest);
  return Utility::Bytes::ToHexStr(digest);
}

Engine::IoResult<void> DownloadSink::Commit() {
  std::lock_guard lock(mMutex);
  if (!mWriter) return Engine::IoError(Engine::IoErrc::Failed, "the download was abandoned");
  Engine::IoResult<void> committed = mWriter->Commit();
  mWriter.reset();
  return committed;
}

void DownloadSink::Abandon() {
  std::lock_guard lock(mMutex);
  mWriter.reset();
}

}  // namespace Framework
