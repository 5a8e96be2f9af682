/*
 * Flushes the added entries with a small pool of threads that draw indices from one shared
 * counter. The calling thread works too, and a mutex guards the one failure kept.
 */
#include "engine/io/flush_batch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/io/detail/disk.h"

namespace Engine {

namespace {

// Flushes wait on the disk, not the processor.
constexpr std::size_t kThreads = 8;

}  // namespace

void FlushBatch::Add(std::filesystem::path path, std::string name) {
  mEntries.push_back({std::move(path), std::move(name)});
}

IoResult<void> FlushBatch::Run() const {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::optional<std::pair<std::size_t, IoError>> failure;
  auto work = [&] {
    // The atomic increment hands each index to exactly one thread.
    for (std::size_t index; (index = next++) < mEntries.size();) {
      IoResult<void> synced = Disk::Sync(mEntries[index].path, mEntries[index].name);
      if (synced) continue;
      std::lock_guard lock(mutex);
      // Threads finish in arbitrary order, so the lowest index wins: if entry 5 fails before entry
      // 2, entry 2 is reported.
      if (!failure || index < failure->first) failure.emplace(index, synced.Error());
    }
  };
  std::vector<std::thread> helpers;
  try {
    // Counting starts at 1 for the calling thread: 3 entries start 2 helpers, 0 or 1 start none.
    for (std::size_t count = 1; count < std::min(kThreads, mEntries.size()); ++count) {
      helpers.emplace_back(work);
    }
  } catch (const std::system_error&) {
    // Fewer threads only make it slower.
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) return failure->second;
  return {};
}

}  // namespace Engine
