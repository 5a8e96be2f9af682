#pragma once
// The read-only asset package: a directory, or a zip archive (on disk, or any RandomAccessFile,
// such as an entry of another package). Copies share one open package. Every member may be
// called from any thread at once.
//
// A zip package reads through a small pool of libzip handles, one per concurrent reader, so
// entries inflate in parallel; its entry list is read once at open. A directory package opens
// the file for each call.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"
#include "engine/io/readable_files.h"
#include "engine/io/relative_path.h"

namespace Engine {

class PackageBackend;

class Package : public ReadableFiles {
 public:
  static IoResult<Package> OpenDirectory(const std::filesystem::path& root);
  // `inner` limits the package to one folder of the archive, as "assets" in an Android app
  // package; paths are then given relative to it.
  static IoResult<Package> OpenZip(const std::filesystem::path& archive,
                                   const RelativePath& inner = {});
  static IoResult<Package> OpenZip(std::shared_ptr<const RandomAccessFile> archive,
                                   const RelativePath& inner = {});
  // A directory as a directory package, anything else as a zip archive.
  static IoResult<Package> Open(const std::filesystem::path& location);

  const std::string& Name() const;  // the directory or archive, for messages

 private:
  explicit Package(std::shared_ptr<const PackageBackend> backend);
};

}  // namespace Engine
