// The entry list is read once at open into two maps keyed by path below the package's inner
// folder: mEntries holds every file and directory, including directories that the archive only
// implies by its file names; mChildren holds each directory's listing, sorted once. After
// Open neither map changes, so lookups need no lock; only the inflating of an entry takes a
// libzip handle from the pool.

#include "engine/io/detail/zip_backend.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/io/memory_file.h"

namespace Engine {
namespace {

// The first allocation for an entry is capped, so that a forged size cannot exhaust memory
// before the data proves it.
constexpr std::size_t kFirstAllocation = std::size_t{16} << 20;

}  // namespace

// The name is read from archive while mHandles takes a copy of the pointer, so archive must not be
// moved into the pool here.
ZipBackend::ZipBackend(std::shared_ptr<const RandomAccessFile> archive)
    : mHandles(archive), mName(archive->Name()) {}

IoResult<std::shared_ptr<const ZipBackend>> ZipBackend::Open(
    std::shared_ptr<const RandomAccessFile> archive, const RelativePath& inner) {
  auto backend = std::make_shared<ZipBackend>(std::move(archive));
  // A new pool has no idle handle, so this opens the archive. One that libzip cannot open is
  // refused here instead of at the first read.
  IoResult<ZipHandlePool::Lease> lease = backend->mHandles.Acquire();
  if (!lease) return lease.Error();
  backend->Index(lease->Get(), inner);
  // Index puts the root in first, so a size of 1 means that nothing was accepted below the folder.
  // When inner is the root the test is skipped, and an archive without entries opens with an empty
  // root listing.
  if (!inner.IsRoot() && backend->mEntries.size() == 1) {
    return IoError(IoErrc::NotFound,
                   "folder \"" + inner.Str() + "\" not found in archive " + backend->mName);
  }
  return std::shared_ptr<const ZipBackend>(std::move(backend));
}

void ZipBackend::Index(zip_t* handle, const RelativePath& inner) {
  // The root must be in place before the first AddEntry, because AddParents climbs until it meets
  // a known entry. The zero index and size are fillers: FindFile refuses directories before either
  // is used.
  mEntries.emplace("", Entry{0, 0, true});
  mChildren.emplace("", std::vector<DirEntry>());
  zip_int64_t count = zip_get_num_entries(handle, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(handle, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    // libzip sets a bit in valid for each field it could fill in. Without a name the entry has no
    // key, and without a size Inflate could not check the length.
    if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0) continue;
    AddEntry(stat.name, static_cast<zip_uint64_t>(i), stat.size, inner);
  }
  // Sorting waits until all entries are in, since they arrive in archive order and implied
  // directories are added along the way.
  for (auto& [directory, children] : mChildren) {
    std::sort(children.begin(), children.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  }
}

// Turns one archive name into a map key and files it under its parent. With inner "pkg", the name
// "pkg/img/a.png" becomes "img/a.png", AddParents supplies "img" if it is new, and "a.png" joins
// the listing of "img".
void ZipBackend::AddEntry(std::string_view archiveName, zip_uint64_t index, std::uint64_t size,
                          const RelativePath& inner) {
  if (!inner.IsRoot()) {
    // The slash belongs to the prefix so that inner "pkg" does not also match "pkg2/a.png".
    std::string prefix = inner.Str() + "/";
    if (!archiveName.starts_with(prefix)) return;
    archiveName.remove_prefix(prefix.size());
  }
  // A zip archive marks a directory by a trailing slash. It is cut off so that "img/" gets the
  // same key as the "img" implied by "img/a.png".
  bool isDirectory = archiveName.ends_with('/');
  if (isDirectory) archiveName.remove_suffix(1);
  if (isDirectory && archiveName.empty()) return;  // the inner folder itself
  IoResult<RelativePath> parsed = RelativePath::Parse(archiveName);
  // A name that does not parse costs only its own entry; the rest of the archive stays usable.
  if (!parsed) {
    Console::LogWarning("archive " + mName + ": skipping entry: " + parsed.Error().Message());
    return;
  }
  const RelativePath& path = *parsed;
  auto existing = mEntries.find(path.Str());
  // A directory that is already known is no clash: "img/a.png" may come before "img/" and has then
  // added it.
  if (isDirectory && existing != mEntries.end() && existing->second.isDirectory) return;
  // The first entry to claim a path keeps it. A second file "a" is dropped, and so is "a/b" after
  // a file "a", or a file "a" after "a/b". AddParents runs only for a new path and adds nothing
  // when it returns false, so a refused entry leaves both maps as they were.
  if (existing != mEntries.end() || !AddParents(path)) {
    Console::LogWarning("archive " + mName + ": skipping entry \"" + path.Str() +
                        "\": it clashes with another entry");
    return;
  }
  mEntries.emplace(path.Str(), Entry{index, size, isDirectory});
  // The empty listing lets List tell a directory without children from a file or a missing path.
  if (isDirectory) mChildren.emplace(path.Str(), std::vector<DirEntry>());
  AddChild(path, isDirectory);
}

// False when some parent is a file.
bool ZipBackend::AddParents(const RelativePath& path) {
  RelativePath parent = path.Parent();
  if (auto found = mEntries.find(parent.Str()); found != mEntries.end()) {
    return found->second.isDirectory;
  }
  // The climb to the nearest known ancestor comes first, and the missing directories are added on
  // the way back. For "a/b/c.txt" with only the root known, "a" is added and then "a/b". If that
  // ancestor is a file, false comes back before anything is added.
  if (!AddParents(parent)) return false;
  mEntries.emplace(parent.Str(), Entry{0, 0, true});
  mChildren.emplace(parent.Str(), std::vector<DirEntry>());
  AddChild(parent, true);
  return true;
}

void ZipBackend::AddChild(const RelativePath& path, bool isDirectory) {
  // The parent's listing exists by now, since both callers see to the parents first. Each path
  // gets here once, so a listing holds no name twice.
  mChildren[path.Parent().Str()].push_back({std::string(path.FileName()), isDirectory});
}

bool ZipBackend::Exists(const RelativePath& path) const {
  return mEntries.contains(path.Str());
}

bool ZipBackend::IsDirectory(const RelativePath& path) const {
  auto found = mEntries.find(path.Str());
  return found != mEntries.end() && found->second.isDirectory;
}

IoResult<std::uint64_t> ZipBackend::FileSize(const RelativePath& path) const {
  IoResult<const Entry*> entry = FindFile(path);
  if (!entry) return entry.Error();
  // This is the size the archive declares, taken from the index without inflating. ReadBytes fails
  // when the data turns out to have another length.
  return (*entry)->size;
}

IoResult<Bytes> ZipBackend::ReadBytes(const RelativePath& path) const {
  IoResult<const Entry*> entry = FindFile(path);
  if (!entry) return entry.Error();
  // The path is checked before this, so a wrong one takes no handle. The lease lasts until Inflate
  // has returned, so no other read uses the handle meanwhile.
  IoResult<ZipHandlePool::Lease> lease = mHandles.Acquire();
  if (!lease) return lease.Error();
  return Inflate(lease->Get(), **entry, path);
}

IoResult<std::vector<DirEntry>> ZipBackend::List(const RelativePath& directory) const {
  auto found = mChildren.find(directory.Str());
  if (found != mChildren.end()) return found->second;
  // Every directory has a listing in mChildren, so a path found only in mEntries is a file.
  if (mEntries.contains(directory.Str())) {
    return IoError(IoErrc::WrongKind, Describe(directory) + " is not a directory");
  }
  return IoError(IoErrc::NotFound, Describe(directory) + " not found");
}

IoResult<std::shared_ptr<const RandomAccessFile>> ZipBackend::OpenFile(
    const RelativePath& path) const {
  // The whole entry is inflated on each call and stays in memory with the returned file, which
  // needs no zip handle afterwards.
  IoResult<Bytes> bytes = ReadBytes(path);
  if (!bytes) return bytes.Error();
  return std::shared_ptr<const RandomAccessFile>(
      std::make_shared<MemoryFile>(std::move(*bytes), Describe(path)));
}

IoResult<const ZipBackend::Entry*> ZipBackend::FindFile(const RelativePath& path) const {
  auto found = mEntries.find(path.Str());
  if (found == mEntries.end()) return IoError(IoErrc::NotFound, Describe(path) + " not found");
  if (found->second.isDirectory) {
    return IoError(IoErrc::WrongKind, Describe(path) + " is not a file");
  }
  // The pointer leads into mEntries, so it must not be kept longer than the backend.
  return &found->second;
}

// Reads to the end of the entry, which is where libzip checks the CRC, and compares the
// length with the one the archive declares.
IoResult<Bytes> ZipBackend::Inflate(zip_t* handle, const Entry& entry,
                                    const RelativePath& path) const {
  // The index was recorded through another lease, but it fits any handle of the pool because they
  // all open the same archive.
  zip_file_t* file = zip_fopen_index(handle, entry.index, 0);
  if (file == nullptr) return ZipHandlePool::ErrorOf(zip_get_error(handle), Describe(path));
  // The extra byte lets the loop read past the declared size. For a size of 5 the buffer has 6
  // bytes: a good entry gives 5 and then 0, which proves its end, while a longer one fills the
  // sixth byte and is caught.
  Bytes bytes(std::min<std::uint64_t>(entry.size, kFirstAllocation) + 1);
  std::size_t used = 0;
  zip_int64_t count = 0;
  do {
    // The buffer grows only once data has filled it, up to the declared size plus one. The loop
    // goes on only while used is at most entry.size, so the new size is above used and zip_fread
    // is never asked for zero bytes.
    if (used == bytes.size()) bytes.resize(std::min<std::uint64_t>(entry.size, used * 2) + 1);
    count = zip_fread(file, bytes.data() + used, bytes.size() - used);
    if (count > 0) used += static_cast<std::size_t>(count);
  } while (count > 0 && used <= entry.size);
  IoResult<Bytes> result = Bytes();
  // The error belongs to the open file, so the result is made before zip_fclose. A read error goes
  // first, since it also leaves the length short.
  if (count < 0) {
    result = ZipHandlePool::ErrorOf(zip_file_get_error(file), Describe(path));
  } else if (used != entry.size) {
    result = IoError(IoErrc::Corrupt, Describe(path) + " is not as long as the archive says");
  } else {
    bytes.resize(used);
    result = std::move(bytes);
  }
  zip_fclose(file);
  return result;
}

std::string ZipBackend::Describe(const RelativePath& path) const {
  return "\"" + path.Str() + "\" in " + mName;
}

}  // namespace Engine
