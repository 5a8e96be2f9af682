#pragma once
// Internal: the zip archive behind an open bundle. Open reads and checks the whole entry list,
// so that a bundle with a bad entry is refused before anything is loaded from it. Reads may
// come from several worker threads at once; they share one libzip handle under a lock, and only
// the inflating is serialised, not the decoding that follows.

#include <zip.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"

namespace Engine {

class BundleArchive {
 public:
  // `name` is how messages call the bundle. The error names the bundle and the entry at fault.
  static IoResult<std::shared_ptr<BundleArchive>> Open(std::shared_ptr<const RandomAccessFile> file,
                                                       std::string name);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const std::string& Name() const { return mName; }
  bool Contains(std::string_view entry) const { return mEntries.contains(std::string(entry)); }
  // Entry names in byte order.
  const std::vector<std::string>& Names() const { return mNames; }
  IoResult<Bytes> Read(std::string_view entry) const;

  BundleArchive(zip_t* handle, std::string name) : mHandle(handle), mName(std::move(name)) {}

 private:
  struct Entry {
    zip_uint64_t index = 0;
    std::uint64_t size = 0;
  };

  IoResult<void> Index();
  IoResult<void> AddEntry(zip_uint64_t index);
  IoError Refuse(std::string_view entry, std::string_view why) const;

  mutable std::mutex mMutex;  // guards mHandle
  zip_t* mHandle;
  std::string mName;
  std::unordered_map<std::string, Entry> mEntries;
  std::vector<std::string> mNames;
};

}  // namespace Engine
