/*
 * Answers libzip's source commands from a RandomAccessFile. Create hands a heap object to libzip,
 * which then drives it through Callback until the free command deletes it. The file is read by
 * absolute position, so the current offset lives here and is moved by open, read and seek.
 * Failures are stored in mError, which libzip fetches with the error command.
 */
#include "engine/assets/archive_source.h"

#include <span>

namespace Engine {

ArchiveSource::ArchiveSource(std::shared_ptr<const RandomAccessFile> file)
    : mFile(std::move(file)) {
  zip_error_init(&mError);
}

zip_source_t* ArchiveSource::Create(std::shared_ptr<const RandomAccessFile> file,
                                    zip_error_t* error) {
  auto* self = new ArchiveSource(std::move(file));
  zip_source_t* source = zip_source_function_create(&ArchiveSource::Callback, self, error);
  // Without a source libzip will not send the free command, so the object is deleted here.
  if (source == nullptr) delete self;
  return source;
}

zip_int64_t ArchiveSource::Callback(void* self, void* data, zip_uint64_t length,
                                    zip_source_cmd_t command) {
  auto* source = static_cast<ArchiveSource*>(self);
  // Handled before Handle is entered, because nothing may touch the object once it is deleted.
  if (command == ZIP_SOURCE_FREE) {
    delete source;
    return 0;
  }
  return source->Handle(data, length, command);
}

zip_int64_t ArchiveSource::Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
  switch (command) {
    case ZIP_SOURCE_OPEN: mOffset = 0; return 0;
    case ZIP_SOURCE_READ: return Read(data, length);
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: return Stat(data, length);
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&mError, data, length);
    case ZIP_SOURCE_SEEK: {
      // Works out the target from the request in data: at offset 100, a seek of -20 from the
      // current position gives 80. A target outside the file gives a negative result and sets
      // mError.
      const zip_int64_t offset =
          zip_source_seek_compute_offset(mOffset, mFile->Size(), data, length, &mError);
      if (offset < 0) return -1;
      mOffset = static_cast<zip_uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(mOffset);
    case ZIP_SOURCE_SUPPORTS:
      // The -1 ends the argument list. A command newly handled above must be added here too, or
      // libzip will not know of it.
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default: zip_error_set(&mError, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

zip_int64_t ArchiveSource::Read(void* data, zip_uint64_t length) {
  IoResult<std::size_t> count =
      mFile->ReadAt(mOffset, std::span<std::uint8_t>(static_cast<std::uint8_t*>(data), length));
  if (!count) {
    zip_error_set(&mError, ZIP_ER_READ, 0);
    return -1;
  }
  // Advances by the bytes really read, which may be fewer than asked for.
  mOffset += *count;
  return static_cast<zip_int64_t>(*count);
}

zip_int64_t ArchiveSource::Stat(void* data, zip_uint64_t length) {
  if (length < sizeof(zip_stat_t)) {
    zip_error_set(&mError, ZIP_ER_INVAL, 0);
    return -1;
  }
  auto* stat = static_cast<zip_stat_t*>(data);
  zip_stat_init(stat);
  stat->size = mFile->Size();
  // Tells libzip which fields hold values; here the size is the one added.
  stat->valid |= ZIP_STAT_SIZE;
  return sizeof(zip_stat_t);
}

}  // namespace Engine
