/*
 * Builds the input for the package tests: a list of ZipEntry values becomes an archive on disk
 * through WriteZip, or a string of bytes through ZipBytes, which writes to a temporary folder and
 * reads the file back. BytesFile then serves such a string through the RandomAccessFile interface,
 * so a test can alter single bytes and open the result without a file.
 */
#pragma once
// Temporary folders and zip archives made with libzip, for the tests of engine_io.

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/random_access_file.h"
#include "engine/testing/temp_folder.h"

namespace IoTest {

using TempDir = Engine::Testing::TempFolder;

using Engine::Testing::WriteFile;

using Engine::Testing::ReadFile;

struct ZipEntry {
  std::string name;  // a name ending in '/' is a directory entry
  std::string data;
  bool stored = false;  // kept uncompressed instead of deflated
};

inline void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  // Truncating drops whatever an earlier call wrote to the same path, so the archive holds just
  // these entries.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open failed");
  for (const ZipEntry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.name.ends_with('/')) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip reads the buffer at zip_close; the entries outlive it.
      zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
      // libzip takes over the source only when the add succeeds, so after a failed add it is still
      // ours to free.
      if (index < 0) zip_source_free(source);
      if (index >= 0 && entry.stored) {
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
      }
    }
    if (index < 0) throw std::runtime_error("cannot add " + entry.name + " to a test zip");
  }
  // The archive is written only now, so write errors surface here and not at the adds.
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
}

inline std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  TempDir scratch;
  WriteZip(scratch / "archive.zip", entries);
  return ReadFile(scratch / "archive.zip");
}

// An archive held in memory, to hand to Package::OpenZip.
class BytesFile : public Engine::RandomAccessFile {
 public:
  explicit BytesFile(std::string bytes) : mBytes(std::move(bytes)) {}

  const std::string& Name() const override { return mName; }
  std::uint64_t Size() const override { return mBytes.size(); }
  Engine::IoResult<std::size_t> ReadAt(std::uint64_t offset,
                                       std::span<std::uint8_t> out) const override {
    // Returning early keeps the subtraction below from wrapping. With 10 bytes held and 3 asked
    // for, offset 8 yields 2 bytes and offset 10 yields 0.
    if (offset >= mBytes.size()) return std::size_t{0};
    std::size_t count = std::min<std::size_t>(out.size(), mBytes.size() - offset);
    std::copy_n(mBytes.data() + offset, count, reinterpret_cast<char*>(out.data()));
    return count;
  }

 private:
  std::string mBytes;
  std::string mName = "memory archive";
};

}  // namespace IoTest
