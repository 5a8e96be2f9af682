#pragma once
// Internal to engine_io: libzip handles on one archive, lent to one reader at a time because a
// handle is not thread-safe. A reader takes an idle handle or opens a new one, so there are as
// many handles as there were readers at once; all of them read the same RandomAccessFile.

#include <zip.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"

namespace Engine {

class ZipHandlePool {
 public:
  class Lease {
   public:
    Lease(const ZipHandlePool& pool, zip_t* handle) : mPool(&pool), mHandle(handle) {}
    Lease(Lease&& other) noexcept
        : mPool(other.mPool), mHandle(std::exchange(other.mHandle, nullptr)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (mHandle != nullptr) mPool->GiveBack(mHandle);
    }

    zip_t* Get() const { return mHandle; }

   private:
    const ZipHandlePool* mPool;
    zip_t* mHandle;
  };

  explicit ZipHandlePool(std::shared_ptr<const RandomAccessFile> archive)
      : mArchive(std::move(archive)) {}
  ~ZipHandlePool();
  ZipHandlePool(const ZipHandlePool&) = delete;
  ZipHandlePool& operator=(const ZipHandlePool&) = delete;

  // Fails with Corrupt when the file is not a readable zip archive.
  IoResult<Lease> Acquire() const;

  static IoError ErrorOf(zip_error_t* error, const std::string& name);

 private:
  IoResult<zip_t*> OpenHandle() const;
  void GiveBack(zip_t* handle) const;

  std::shared_ptr<const RandomAccessFile> mArchive;
  mutable std::mutex mMutex;
  mutable std::vector<zip_t*> mIdle;
};

}  // namespace Engine
