#pragma once
// Internal to engine_io: the few POSIX calls that the directory package and the data folder
// share. `name` is how messages call the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/detail/unique_fd.h"
#include "engine/io/dir_entry.h"
#include "engine/io/io_result.h"

namespace Engine::Disk {

IoError FromErrno(int error, std::string_view what, const std::string& name);

enum class EntryKind { Missing, File, Directory, Other };
EntryKind KindOf(const std::filesystem::path& path);       // follows links
EntryKind KindOfEntry(const std::filesystem::path& path);  // a link is Other

// Opens a regular file for reading; `size` receives its size.
IoResult<UniqueFd> OpenFile(const std::filesystem::path& path, const std::string& name,
                            std::uint64_t& size);

IoResult<std::uint64_t> FileSize(const std::filesystem::path& path, const std::string& name);
IoResult<Bytes> ReadAll(const std::filesystem::path& path, const std::string& name);
// Sorted by name; entries for which `hide` is true are left out.
IoResult<std::vector<DirEntry>> List(const std::filesystem::path& path, const std::string& name,
                                     bool (*hide)(std::string_view) = nullptr);
// Creates `path` and its missing parents, each made durable in its parent.
IoResult<void> MakeDirectories(const std::filesystem::path& path, const std::string& name);
// Makes the directory entry for `path` durable.
IoResult<void> SyncParent(const std::filesystem::path& path, const std::string& name);

}  // namespace Engine::Disk
