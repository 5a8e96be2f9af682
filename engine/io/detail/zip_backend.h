/*
 * Offers a zip archive as a package. Open reads the entry list up front into string-keyed tables,
 * one of entries and one of the children of each directory. Work on the archive itself needs a
 * libzip handle, which mHandles lends to one reader at a time.
 */
#pragma once
// Internal to engine_io: a package read from a zip archive.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/detail/package_backend.h"
#include "engine/io/detail/zip_handle_pool.h"

namespace Engine {

class ZipBackend : public PackageBackend {
 public:
  // Reads the archive's entry list; only entries below `inner` are seen, named relative to it.
  static IoResult<std::shared_ptr<const ZipBackend>> Open(
      std::shared_ptr<const RandomAccessFile> archive, const RelativePath& inner);

  const std::string& Name() const override { return mName; }
  bool Exists(const RelativePath& path) const override;
  bool IsDirectory(const RelativePath& path) const override;
  IoResult<std::uint64_t> FileSize(const RelativePath& path) const override;
  IoResult<Bytes> ReadBytes(const RelativePath& path) const override;
  IoResult<std::vector<DirEntry>> List(const RelativePath& directory) const override;
  IoResult<std::shared_ptr<const RandomAccessFile>> OpenFile(
      const RelativePath& path) const override;

  // Takes only the archive, with no `inner`, and leaves the tables empty; Open is the way to a
  // filled backend.
  explicit ZipBackend(std::shared_ptr<const RandomAccessFile> archive);

 private:
  struct Entry {
    // libzip's position of the entry in the archive, which means the same to every handle opened
    // on it.
    zip_uint64_t index = 0;
    std::uint64_t size = 0;
    bool isDirectory = false;
  };

  // Not const, unlike the reading methods: Open hands out a pointer to const, so callers cannot
  // refill the tables while others read.
  void Index(zip_t* handle, const RelativePath& inner);
  void AddEntry(std::string_view archiveName, zip_uint64_t index, std::uint64_t size,
                const RelativePath& inner);
  bool AddParents(const RelativePath& path);
  void AddChild(const RelativePath& path, bool isDirectory);
  // Yields a pointer, not a copy, so the result must not outlive this backend.
  IoResult<const Entry*> FindFile(const RelativePath& path) const;
  IoResult<Bytes> Inflate(zip_t* handle, const Entry& entry, const RelativePath& path) const;
  std::string Describe(const RelativePath& path) const;

  ZipHandlePool mHandles;
  std::string mName;
  std::unordered_map<std::string, Entry> mEntries;
  std::unordered_map<std::string, std::vector<DirEntry>> mChildren;
};

}  // namespace Engine
