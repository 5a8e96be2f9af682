/*
 * Opens a zip archive through libzip, checks its entries into a lookup table and later inflates
 * single entries by name. Open creates the handle, then Index runs AddEntry over the entries,
 * filling mEntries (name to zip index and size) and mNames; the first refusal ends the opening.
 * Nothing changes those tables afterwards, so Read searches them without the lock and takes it
 * only for the libzip calls.
 */
#include "engine/assets/detail/bundle_archive.h"

#include <algorithm>

#include "engine/assets/bundle_limits.h"
#include "engine/assets/detail/bundle_entry_name.h"
#include "engine/io/zip_source_adapter.h"

namespace Engine {
namespace {

std::string ZipMessage(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text ? text : "unknown zip error";
}

}  // namespace

IoResult<std::shared_ptr<BundleArchive>> BundleArchive::Open(
    std::shared_ptr<const RandomAccessFile> file, std::string name) {
  // libzip takes an empty file for a new, empty archive.
  if (file->Size() == 0) {
    return IoError(IoErrc::Corrupt,
                   "bundle " + name + " is not a valid zip archive: the file is empty");
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = ZipSourceAdapter::Create(std::move(file), &error);
  zip_t* handle = nullptr;
  if (source != nullptr) {
    // On success the handle takes over the source; on failure the source still belongs to this
    // function, hence the free.
    handle = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (handle == nullptr) zip_source_free(source);
  }
  if (handle == nullptr) {
    // The consistency check finds repeated names before the index below could name them.
    const std::string why = zip_error_code_zip(&error) == ZIP_ER_EXISTS
                                ? "two entries have the same name"
                                : ZipMessage(&error);
    // The text is copied into the error before zip_error_fini, which may release the string that
    // zip_error_strerror returned.
    IoError refused(IoErrc::Corrupt, "bundle " + name + " is not a valid zip archive: " + why);
    zip_error_fini(&error);
    return refused;
  }
  zip_error_fini(&error);
  // From here the destructor owns the handle, so a failed Index also closes it when `archive` goes
  // out of scope.
  auto archive = std::make_shared<BundleArchive>(handle, std::move(name));
  if (IoResult<void> indexed = archive->Index(); !indexed) return indexed.Error();
  return archive;
}

BundleArchive::~BundleArchive() {
  // Closes without writing anything back, which suits a handle opened read-only.
  zip_discard(mHandle);
}

IoResult<void> BundleArchive::Index() {
  const zip_int64_t count = zip_get_num_entries(mHandle, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > BundleLimits::kMaxEntries) {
    return IoError(IoErrc::Corrupt, "bundle " + mName + " has more than " +
                                        std::to_string(BundleLimits::kMaxEntries) + " entries");
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    if (IoResult<void> added = AddEntry(static_cast<zip_uint64_t>(i)); !added) return added;
  }
  std::sort(mNames.begin(), mNames.end());
  return {};
}

IoResult<void> BundleArchive::AddEntry(zip_uint64_t index) {
  zip_stat_t stat;
  // libzip flags in `valid` which fields it filled in, so name and size are used only when their
  // bits are set.
  if (zip_stat_index(mHandle, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    return Refuse("#" + std::to_string(index), "unreadable entry header");
  }
  std::string_view name = stat.name;
  // Skipped before the name check, though directories still count towards kMaxEntries in Index.
  if (name.ends_with('/')) return {};  // directory entries carry nothing
  if (std::string fault = BundleEntryName::Check(name); !fault.empty()) return Refuse(name, fault);
  if (stat.size > BundleLimits::kMaxEntrySize) {
    return Refuse(name, "larger than " + std::to_string(BundleLimits::kMaxEntrySize) + " bytes");
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
    return Refuse(name, "encrypted");
  }
  if ((stat.valid & ZIP_STAT_COMP_METHOD) == 0 ||
      !zip_compression_method_supported(stat.comp_method, 0)) {
    return Refuse(name, "compressed with an unsupported method");
  }
  if (!mEntries.emplace(std::string(name), Entry{index, stat.size}).second) {
    return Refuse(name, "listed twice");
  }
  mNames.emplace_back(name);
  return {};
}

IoError BundleArchive::Refuse(std::string_view entry, std::string_view why) const {
  return IoError(IoErrc::Corrupt,
                 "bundle " + mName + ": entry \"" + std::string(entry) + "\": " + std::string(why));
}

// Reads to the end of the entry, which is where libzip checks the CRC, and compares the length
// with the one the archive declares.
IoResult<Bytes> BundleArchive::Read(std::string_view entry) const {
  auto found = mEntries.find(std::string(entry));
  if (found == mEntries.end()) {
    return IoError(IoErrc::NotFound,
                   "asset \"" + std::string(entry) + "\" is not in bundle " + mName);
  }
  // One byte more than declared, so that overlong data shows. For a size of 10 the buffer holds
  // 11: a correct entry gives 10, then 0 at the end, while a longer one fills all 11 and fails the
  // length check. An empty entry still asks for one byte and so reaches its end.
  Bytes bytes(found->second.size + 1);
  // Held until return, so that it also covers fetching error texts and closing the entry.
  std::lock_guard lock(mMutex);
  zip_file_t* file = zip_fopen_index(mHandle, found->second.index, 0);
  if (file == nullptr) return Refuse(entry, ZipMessage(zip_get_error(mHandle)));
  std::size_t used = 0;
  zip_int64_t count = 0;
  do {
    count = zip_fread(file, bytes.data() + used, bytes.size() - used);
    if (count > 0) used += static_cast<std::size_t>(count);
  } while (count > 0 && used < bytes.size());
  // Each outcome is stored here so that zip_fclose runs once, after the error text has been taken
  // from `file`.
  IoResult<Bytes> result = Bytes();
  if (count < 0) {
    result = Refuse(entry, ZipMessage(zip_file_get_error(file)));
  } else if (used != found->second.size) {
    result = Refuse(entry, "not as long as the archive says");
  } else {
    bytes.resize(used);
    result = std::move(bytes);
  }
  zip_fclose(file);
  return result;
}

}  // namespace Engine
