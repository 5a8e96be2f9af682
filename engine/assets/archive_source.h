#pragma once
// Internal: a libzip source that reads a bundle from any RandomAccessFile (a file on disk, an
// entry of the app package, bytes in memory).

#include <zip.h>

#include <memory>

#include "engine/io/random_access_file.h"

namespace Engine {

class ArchiveSource {
 public:
  // A seekable source; libzip deletes the ArchiveSource when it frees the source. Null, with
  // `error` set, when libzip cannot make one.
  static zip_source_t* Create(std::shared_ptr<const RandomAccessFile> file, zip_error_t* error);

  ~ArchiveSource() { zip_error_fini(&mError); }
  ArchiveSource(const ArchiveSource&) = delete;
  ArchiveSource& operator=(const ArchiveSource&) = delete;

 private:
  explicit ArchiveSource(std::shared_ptr<const RandomAccessFile> file);

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length,
                              zip_source_cmd_t command);
  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Read(void* data, zip_uint64_t length);
  zip_int64_t Stat(void* data, zip_uint64_t length);

  std::shared_ptr<const RandomAccessFile> mFile;
  zip_uint64_t mOffset = 0;
  zip_error_t mError;
};

}  // namespace Engine
