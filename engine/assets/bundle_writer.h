#pragma once
// Writes a bundle from entry names and their bytes, reproducibly: the same entries give the same
// file byte for byte, whatever order they were added in (entries sorted by name, every time
// stamp 1980-01-01 00:00, every entry deflated at level 9). Names and sizes follow the rules a
// bundle is opened with, so whatever the writer accepts opens.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/io/io_result.h"

namespace Engine {

class BundleWriter {
 public:
  // Refused (InvalidPath) for a bad or repeated name, an entry over the size limit, or one
  // entry too many.
  IoResult<void> Add(std::string name, std::span<const std::uint8_t> bytes);
  IoResult<void> Add(std::string name, std::string_view text);

  std::size_t Count() const { return mEntries.size(); }

  // Replaces `path` as a whole (AtomicFileWriter::WriteFile): the archive is built in memory and
  // lands in one step, so a failed write or a killed process leaves the old file. The folder of
  // `path` must exist. A bundle needs at least one entry.
  IoResult<void> WriteTo(const std::filesystem::path& path) const;
  // The archive's bytes, for a caller that places and flushes the file itself.
  IoResult<Bytes> Build() const;

 private:
  std::map<std::string, Bytes> mEntries;
};

}  // namespace Engine
