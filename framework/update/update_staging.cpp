/*
 * Keeps the files of an update apart from the installed ones until they are complete.
 * StagedFilePath and Commit both take their locations from the journal, so a download is looked
 * for exactly where it was sent. The object holds only a pointer to the data folder, which must
 * outlive it.
 */
#include "framework/update/update_staging.h"

#include <filesystem>

#include "engine/app/application.h"
#include "framework/res/res_define.h"
#include "framework/res/res_helper.h"

namespace Framework {

namespace {

// For constants known to be valid relative paths: the parse result is dereferenced without a
// check, so runtime input does not belong here.
Engine::RelativePath Entry(std::string_view text) {
  return *Engine::RelativePath::Parse(text);
}

}  // namespace

std::optional<UpdateStaging> UpdateStaging::ForCurrentBuild(std::string& error) {
  const Engine::DataFolder& folder = Engine::Application::Current()->GetDataFolder();
  const std::filesystem::path versionFolder =
      std::filesystem::path(ResHelper::GetPersistentDataAssetPath("")).parent_path();
  auto relative = folder.RelativeTo(versionFolder);
  if (!relative) {
    error = relative.Error().Message();
    return std::nullopt;
  }
  return UpdateStaging(folder, std::move(*relative));
}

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
  std::vector<Engine::RelativePath> entries;
  for (const Engine::RelativePath& filePath : filePaths) {
    entries.push_back(Entry(ResDefine::ResFolderName) / filePath);
    // Checked before anything is written, so one lacking download ends the commit early. For
    // example, "ui/a.bin" becomes the entry "res/ui/a.bin" and is looked for at
    // "res_staging/res/ui/a.bin".
    if (!mFolder->Exists(mJournal.StagedPath(entries.back()))) {
      return Engine::IoError(Engine::IoErrc::NotFound,
                             "the download of \"" + filePath.Str() + "\" is not staged");
    }
  }
  const auto versionBytes =
      std::span(reinterpret_cast<const std::uint8_t*>(versionText.data()), versionText.size());
  for (const auto& [entry, bytes] :
       {std::pair(Entry(ResDefine::ResFileListFilePath), listBytes),
        std::pair(Entry(ResDefine::VersionConfigPath), versionBytes)}) {
    if (auto staged = Stage(entry, bytes); !staged) return staged.Error();
    entries.push_back(entry);
  }
  // Must stay last: every early return above leaves without writing a journal, so a half-staged
  // set is never named by one.
  if (auto written = mJournal.Write(entries); !written) return written.Error();
  return entries;
}

Engine::IoResult<void> UpdateStaging::Stage(const Engine::RelativePath& entry,
                                            std::span<const std::uint8_t> bytes) const {
  return mFolder->WriteBytes(mJournal.StagedPath(entry), bytes);
}

}  // namespace Framework
