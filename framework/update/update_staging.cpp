/*
 * Collects the files of an update in a staging area and commits them as one unit by writing a
 * journal that names them. Downloads are first written to the paths from StagedFilePath; Commit
 * then adds the new list and version text, flushes everything and writes the journal last. Until
 * that last write succeeds, no journal from this commit names the staged files.
 */
#include "framework/update/update_staging.h"

#include <filesystem>

#include "engine/app/application.h"
#include "framework/res/res_define.h"
#include "framework/res/res_helper.h"

namespace Framework {

namespace {

// Meant for the constant names in ResDefine: the parse result is dereferenced unchecked, so the
// text must be a valid relative path.
Engine::RelativePath Entry(std::string_view text) {
  return *Engine::RelativePath::Parse(text);
}

}  // namespace

std::optional<UpdateStaging> UpdateStaging::ForCurrentBuild(std::string& error) {
  const Engine::DataFolder& folder = Engine::Application::Current()->GetDataFolder();
  const std::filesystem::path versionFolder =
      std::filesystem::path(ResHelper::GetPersistentDataAssetPath("")).parent_path();
  // Fails when the version folder cannot be expressed relative to the data folder; `error` is set
  // only in that case.
  auto relative = folder.RelativeTo(versionFolder);
  if (!relative) {
    error = relative.Error().Message();
    return std::nullopt;
  }
  return UpdateStaging(folder, std::move(*relative));
}

// Keeps a pointer to the folder, which must outlive this object.
UpdateStaging::UpdateStaging(const Engine::DataFolder& folder, Engine::RelativePath versionFolder)
    : mFolder(&folder), mJournal(folder, std::move(versionFolder)) {}

std::string UpdateStaging::StagedFilePath(const Engine::RelativePath& filePath) const {
  const Engine::RelativePath staged =
      mJournal.StagedPath(Entry(ResDefine::ResFolderName) / filePath);
  return (mFolder->Root() / staged.Str()).string();
}

Engine::IoResult<std::vector<Engine::RelativePath>> UpdateStaging::Commit(
    std::span<const Engine::RelativePath> filePaths, std::span<const std::uint8_t> listBytes,
    std::string_view versionText) const {
  // Holds the files in the order given, then the list, then the version: three files give five
  // entries, and no files still give two. The files themselves are not written here and must
  // already be staged.
  std::vector<Engine::RelativePath> entries;
  for (const Engine::RelativePath& filePath : filePaths) {
    entries.push_back(Entry(ResDefine::ResFolderName) / filePath);
  }
  const auto versionBytes =
      std::span(reinterpret_cast<const std::uint8_t*>(versionText.data()), versionText.size());
  for (const auto& [entry, bytes] :
       {std::pair(Entry(ResDefine::ResFileListFilePath), listBytes),
        std::pair(Entry(ResDefine::VersionConfigPath), versionBytes)}) {
    // An error here or in the flush returns before the journal is written, so the staged files
    // stay uncommitted.
    if (auto staged = Stage(entry, bytes); !staged) return staged.Error();
    entries.push_back(entry);
  }
  if (auto synced = SyncStaged(entries); !synced) return synced.Error();
  // The point of commit: from here on the journal names a complete set.
  if (auto written = mJournal.Write(entries); !written) return written.Error();
  return entries;
}

Engine::IoResult<void> UpdateStaging::Stage(const Engine::RelativePath& entry,
                                            std::span<const std::uint8_t> bytes) const {
  // Does not wait for the disk; SyncStaged flushes this file along with the downloads.
  return mFolder->WriteBytesUnsynced(mJournal.StagedPath(entry), bytes);
}

// The one flush of the update: every staged file is written in place without waiting for the
// disk, so that the journal, which names them, is written only once all of them would survive
// a power loss. A file that is missing fails it.
Engine::IoResult<void> UpdateStaging::SyncStaged(
    std::span<const Engine::RelativePath> entries) const {
  std::vector<Engine::RelativePath> staged;
  staged.reserve(entries.size());
  for (const Engine::RelativePath& entry : entries) staged.push_back(mJournal.StagedPath(entry));
  return mFolder->SyncFiles(staged);
}

}  // namespace Framework
