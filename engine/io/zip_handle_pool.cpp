/*
 * Lends out libzip handles on one archive, so that reads running at once each have their own.
 * Acquire takes an idle handle or opens another, with no upper limit, and GiveBack puts one on
 * mIdle for reuse. mMutex guards only that list and is free while an archive is being opened. The
 * destructor discards just the idle handles, so leases must end before the pool does.
 */
#include "engine/io/detail/zip_handle_pool.h"

#include "engine/io/zip_source_adapter.h"

namespace Engine {
namespace {

// Opening reads every entry's time through mktime, whose time-zone state glibc guards with a
// lock that thread checkers cannot see; opens are few, so they simply take turns.
std::mutex sOpenMutex;

}  // namespace

ZipHandlePool::~ZipHandlePool() {
  for (zip_t* handle : mIdle) zip_discard(handle);
}

IoResult<ZipHandlePool::Lease> ZipHandlePool::Acquire() const {
  {
    std::lock_guard lock(mMutex);
    if (!mIdle.empty()) {
      zip_t* handle = mIdle.back();
      mIdle.pop_back();
      return Lease(*this, handle);
    }
  }
  IoResult<zip_t*> handle = OpenHandle();
  if (!handle) return handle.Error();
  return Lease(*this, *handle);
}

IoError ZipHandlePool::ErrorOf(zip_error_t* error, const std::string& name) {
  int code = zip_error_code_zip(error);
  // These codes tell of trouble with reading or memory rather than with the archive's contents, so
  // they do not count as Corrupt.
  bool systemFault =
      code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_MEMORY || code == ZIP_ER_OPEN;
  return IoError(systemFault ? IoErrc::Failed : IoErrc::Corrupt,
                 "cannot read archive " + name + ": " + zip_error_strerror(error));
}

IoResult<zip_t*> ZipHandlePool::OpenHandle() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* handle = nullptr;
  if (zip_source_t* source = ZipSourceAdapter::Create(mArchive, &error)) {
    std::lock_guard lock(sOpenMutex);
    handle = zip_open_from_source(source, ZIP_RDONLY, &error);
    // An opened handle owns the source and frees it when discarded. After a failed open the source
    // is still ours to free.
    if (handle == nullptr) zip_source_free(source);
  }
  // The message is built before zip_error_fini, which releases what the error holds.
  IoResult<zip_t*> result = handle != nullptr ? IoResult<zip_t*>(handle)
                                              : IoResult<zip_t*>(ErrorOf(&error, mArchive->Name()));
  zip_error_fini(&error);
  return result;
}

void ZipHandlePool::GiveBack(zip_t* handle) const {
  std::lock_guard lock(mMutex);
  mIdle.push_back(handle);
}

}  // namespace Engine
