#pragma once
// Makes many files and folders durable at once. The flushes run on a few threads, so that the
// file system gathers them into one commit instead of one per file, and only what was added is
// flushed, not every dirty page of the disk as a sync of the whole file system would.
//
//   FlushBatch batch;
//   batch.Add(folder / "a.bundle", "a.bundle");
//   batch.Add(folder, "the output folder");
//   if (auto flushed = batch.Run(); !flushed) ... flushed.Error().Message() names the entry

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/io_result.h"

namespace Engine {

class FlushBatch {
 public:
  // `name` is how an error calls the entry.
  void Add(std::filesystem::path path, std::string name);
  std::size_t Size() const { return mEntries.size(); }

  // Flushes every entry added; the first failure in the order added, naming its entry (a
  // missing one is NotFound). The rest are flushed all the same.
  IoResult<void> Run() const;

 private:
  struct Entry {
    std::filesystem::path path;
    std::string name;
  };

  std::vector<Entry> mEntries;
};

}  // namespace Engine
