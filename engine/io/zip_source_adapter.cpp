/*
 * Answers libzip's source commands from a random-access file. Create ties a heap-allocated adapter
 * to a libzip source, and libzip then calls Callback with that adapter for each command. Handle
 * passes the command on to Read, Stat or Seek, which share the current offset and leave the reason
 * for a failure in mError, where libzip fetches it with ZIP_SOURCE_ERROR.
 */
#include "engine/io/zip_source_adapter.h"

#include <cerrno>
#include <span>

namespace Engine {

zip_source_t* ZipSourceAdapter::Create(std::shared_ptr<const RandomAccessFile> file,
                                       zip_error_t* error) {
  auto* adapter = new ZipSourceAdapter(std::move(file));
  zip_source_t* source = zip_source_function_create(&ZipSourceAdapter::Callback, adapter, error);
  // Without a source no ZIP_SOURCE_FREE will ever arrive, so the adapter has to be deleted here.
  if (source == nullptr) delete adapter;
  return source;
}

ZipSourceAdapter::ZipSourceAdapter(std::shared_ptr<const RandomAccessFile> file)
    : mFile(std::move(file)) {
  zip_error_init(&mError);
}

zip_int64_t ZipSourceAdapter::Callback(void* self, void* data, zip_uint64_t length,
                                       zip_source_cmd_t command) {
  auto* adapter = static_cast<ZipSourceAdapter*>(self);
  // Handled before the dispatch because the adapter no longer exists afterwards.
  if (command == ZIP_SOURCE_FREE) {
    delete adapter;
    return 0;
  }
  return adapter->Handle(data, length, command);
}

zip_int64_t ZipSourceAdapter::Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
  switch (command) {
    // A source can be opened again after a close, so each open starts from the beginning.
    case ZIP_SOURCE_OPEN: mOffset = 0; return 0;
    case ZIP_SOURCE_READ: return Read(data, length);
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: return Stat(data, length);
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&mError, data, length);
    case ZIP_SOURCE_SEEK: return Seek(data, length);
    case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(mOffset);
    // An empty file is a broken download, not an empty archive.
    case ZIP_SOURCE_ACCEPT_EMPTY: return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                                            ZIP_SOURCE_ACCEPT_EMPTY, -1);
    default: zip_error_set(&mError, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

zip_int64_t ZipSourceAdapter::Read(void* data, zip_uint64_t length) {
  IoResult<std::size_t> count =
      mFile->ReadAt(mOffset, std::span(static_cast<std::uint8_t*>(data), length));
  if (!count) {
    zip_error_set(&mError, ZIP_ER_READ, EIO);
    return -1;
  }
  // Advances by what was really read, which may be less than asked: at offset 100, a request for
  // 50 that yields 30 leaves the offset at 130.
  mOffset += *count;
  return static_cast<zip_int64_t>(*count);
}

zip_int64_t ZipSourceAdapter::Stat(void* data, zip_uint64_t length) {
  if (length < sizeof(zip_stat_t)) {
    zip_error_set(&mError, ZIP_ER_INVAL, 0);
    return -1;
  }
  auto* stat = static_cast<zip_stat_t*>(data);
  zip_stat_init(stat);
  stat->size = mFile->Size();
  stat->valid |= ZIP_STAT_SIZE;
  return sizeof(zip_stat_t);
}

zip_int64_t ZipSourceAdapter::Seek(void* data, zip_uint64_t length) {
  // Decodes the seek request in `data` and checks the result against the file size, setting mError
  // on failure. With a size of 1000, seeking -22 from the end gives 978.
  zip_int64_t offset =
      zip_source_seek_compute_offset(mOffset, mFile->Size(), data, length, &mError);
  if (offset < 0) return -1;
  mOffset = static_cast<zip_uint64_t>(offset);
  return 0;
}

}  // namespace Engine
