/*
 * Lets callers read a package by RelativePath without knowing how it is stored. The methods are
 * const, and those that fetch sizes, contents or listings report failure through IoResult. Exists
 * and IsDirectory return a plain bool, so they cannot tell an error from a no.
 */
#pragma once
// Internal to engine_io: what a kind of package (directory, zip archive) provides.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/dir_entry.h"
#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"
#include "engine/io/relative_path.h"

namespace Engine {

class PackageBackend {
 public:
  virtual ~PackageBackend() = default;

  virtual const std::string& Name() const = 0;
  virtual bool Exists(const RelativePath& path) const = 0;
  virtual bool IsDirectory(const RelativePath& path) const = 0;
  virtual IoResult<std::uint64_t> FileSize(const RelativePath& path) const = 0;
  virtual IoResult<Bytes> ReadBytes(const RelativePath& path) const = 0;
  virtual IoResult<std::vector<DirEntry>> List(const RelativePath& directory) const = 0;
  // Shared ownership lets the caller keep the opened file after the call.
  virtual IoResult<std::shared_ptr<const RandomAccessFile>> OpenFile(
      const RelativePath& path) const = 0;
};

}  // namespace Engine
