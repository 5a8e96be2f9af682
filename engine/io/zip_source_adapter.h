#pragma once
// Lets libzip read an archive from any RandomAccessFile; packages and bundles both use it.
// Each source keeps its own position, so several libzip handles can share one file.

#include <zip.h>

#include <memory>

#include "engine/io/random_access_file.h"

namespace Engine {

class ZipSourceAdapter {
 public:
  // A seekable source over `file`; libzip deletes the adapter when it frees the source.
  // Null, with `error` set, when libzip cannot make one.
  static zip_source_t* Create(std::shared_ptr<const RandomAccessFile> file, zip_error_t* error);

  ~ZipSourceAdapter() { zip_error_fini(&mError); }
  ZipSourceAdapter(const ZipSourceAdapter&) = delete;
  ZipSourceAdapter& operator=(const ZipSourceAdapter&) = delete;

 private:
  explicit ZipSourceAdapter(std::shared_ptr<const RandomAccessFile> file);

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length,
                              zip_source_cmd_t command);
  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Read(void* data, zip_uint64_t length);
  zip_int64_t Stat(void* data, zip_uint64_t length);
  zip_int64_t Seek(void* data, zip_uint64_t length);

  std::shared_ptr<const RandomAccessFile> mFile;
  zip_uint64_t mOffset = 0;
  zip_error_t mError;
};

}  // namespace Engine
