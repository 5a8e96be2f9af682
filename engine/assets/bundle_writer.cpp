// The archive is built in a libzip buffer source and only then written out, in one atomic step:
// libzip's own file output decides from the file system whether it may write at all, and it
// neither flushes before its rename nor hides its temporary file.

#include "engine/assets/bundle_writer.h"

#include <zip.h>

#include <memory>

#include "engine/assets/bundle_limits.h"
#include "engine/assets/detail/bundle_entry_name.h"
#include "engine/io/atomic_file_writer.h"

namespace Engine {
namespace {

// DOS date of 1980-01-01 (year 0 from 1980, month 1, day 1) and time 00:00:00.
constexpr zip_uint16_t kDosDate = (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint32_t kDeflateLevel = 9;

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

// libzip works out, on the first zip_open_from_source of the process, which source commands
// reading and writing need, and keeps them in unguarded statics: a writer racing that first
// call from another thread can find the write set half made and be refused as a "Read-only
// archive". One open while the library loads, before any thread of ours runs, settles them.
const bool kZipCommandSetsSettled = [] {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr) {
    zip_discard(archive);
  } else if (buffer) {
    zip_source_free(buffer);
  }
  zip_error_fini(&error);
  return true;
}();

IoError ZipFailure(std::string_view step, zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return IoError(IoErrc::Failed, std::string(step) + ": " + (text ? text : "unknown zip error"));
}

IoResult<void> AddEntry(zip_t* archive, const std::string& name, const Bytes& bytes) {
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (source == nullptr) return IoError(IoErrc::Failed, "cannot add \"" + name + "\"");
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return IoError(IoErrc::Failed, "cannot add \"" + name + "\"");
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
      zip_file_set_dostime(archive, entry, kDosTime, kDosDate, 0) != 0) {
    return IoError(IoErrc::Failed, "cannot set up \"" + name + "\"");
  }
  return {};
}

// The finished archive, copied out of the buffer that zip_close wrote it to.
IoResult<Bytes> ReadOut(zip_source_t* buffer) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
    return ZipFailure("cannot read the archive back", zip_source_error(buffer));
  }
  Bytes bytes((stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0);
  std::size_t used = 0;
  while (used < bytes.size()) {
    const zip_int64_t count = zip_source_read(buffer, bytes.data() + used, bytes.size() - used);
    if (count <= 0) break;
    used += static_cast<std::size_t>(count);
  }
  zip_source_close(buffer);
  if (used == 0 || used != bytes.size()) {
    return IoError(IoErrc::Failed, "the finished archive did not read back whole");
  }
  return bytes;
}

IoResult<Bytes> BuildArchive(const std::map<std::string, Bytes>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  ArchivePtr archive(buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error) : nullptr);
  if (archive == nullptr) {
    IoError failure = ZipFailure("cannot start the archive", &error);
    zip_error_fini(&error);
    return failure;
  }
  // The archive owns the buffer now and frees it at zip_close; keep it for reading out.
  zip_source_keep(buffer.get());
  for (const auto& [name, bytes] : entries) {
    if (IoResult<void> added = AddEntry(archive.get(), name, bytes); !added) return added.Error();
  }
  if (zip_close(archive.get()) != 0)
    return ZipFailure("cannot finish the archive", zip_get_error(archive.get()));
  archive.release();
  return ReadOut(buffer.get());
}

}  // namespace

IoResult<void> BundleWriter::Add(std::string name, std::span<const std::uint8_t> bytes) {
  if (std::string fault = BundleEntryName::Check(name); !fault.empty()) {
    return IoError(IoErrc::InvalidPath, fault);
  }
  if (name.ends_with('/'))
    return IoError(IoErrc::InvalidPath, "\"" + name + "\" is not a file name");
  if (bytes.size() > BundleLimits::kMaxEntrySize) {
    return IoError(IoErrc::InvalidPath, "\"" + name + "\" is larger than " +
                                            std::to_string(BundleLimits::kMaxEntrySize) + " bytes");
  }
  if (mEntries.size() == BundleLimits::kMaxEntries) {
    return IoError(IoErrc::InvalidPath, "a bundle holds at most " +
                                            std::to_string(BundleLimits::kMaxEntries) + " entries");
  }
  if (!mEntries.emplace(name, Bytes(bytes.begin(), bytes.end())).second) {
    return IoError(IoErrc::InvalidPath, "\"" + name + "\" is added twice");
  }
  return {};
}

IoResult<void> BundleWriter::Add(std::string name, std::string_view text) {
  return Add(std::move(name), std::span<const std::uint8_t>(
                                  reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IoResult<void> BundleWriter::WriteTo(const std::filesystem::path& path) const {
  if (mEntries.empty()) {
    return IoError(IoErrc::InvalidPath, "bundle " + path.string() + " would have no entries");
  }
  IoResult<Bytes> archive = BuildArchive(mEntries);
  if (!archive) {
    return IoError(IoErrc::Failed,
                   "cannot write bundle " + path.string() + ": " + archive.Error().Message());
  }
  return AtomicFileWriter::WriteFile(path, *archive);
}

IoResult<Bytes> BundleWriter::Build() const {
  if (mEntries.empty()) return IoError(IoErrc::InvalidPath, "a bundle needs at least one entry");
  return BuildArchive(mEntries);
}

}  // namespace Engine
