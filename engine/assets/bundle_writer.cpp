#include "engine/assets/bundle_writer.h"

#include <zip.h>

#include "engine/assets/bundle_entry_name.h"
#include "engine/assets/bundle_limits.h"

namespace Engine {
namespace {

// DOS date of 1980-01-01 (year 0 from 1980, month 1, day 1) and time 00:00:00.
constexpr zip_uint16_t kDosDate = (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint32_t kDeflateLevel = 9;

IoError WriteError(const std::filesystem::path& path, zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return IoError(IoErrc::Failed, "cannot write bundle " + path.string() + ": " +
                                     (text ? text : "unknown zip error"));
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
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    IoError failure = WriteError(path, &error);
    zip_error_fini(&error);
    return failure;
  }
  for (const auto& [name, bytes] : mEntries) {
    if (IoResult<void> added = AddEntry(archive, name, bytes); !added) {
      zip_discard(archive);
      return IoError(IoErrc::Failed,
                     "cannot write bundle " + path.string() + ": " + added.Error().Message());
    }
  }
  if (zip_close(archive) != 0) {
    IoError failure = WriteError(path, zip_get_error(archive));
    zip_discard(archive);
    return failure;
  }
  return {};
}

}  // namespace Engine
