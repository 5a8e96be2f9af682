#pragma once
// The staging side of a hot update in the version folder of this build: downloads go to
// "res_staging/res/<FilePath>", and once all of them are there the new file list and version
// file join them and the journal is written (ResUpdateJournal). Until Commit returns, the
// installed state is untouched and usable.
//
//   UpdateStaging staging(folder, versionFolder);
//   staging.Clear();
//   ... download to staging.StagedFilePath(filePath) ...
//   auto entries = staging.Commit(filePaths, listBytes, versionText);   // the commit point
//   if (entries) staging.Journal().Apply(*entries);

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/data_folder.h"
#include "engine/io/io_result.h"
#include "engine/io/relative_path.h"
#include "framework/res/res_update_journal.h"

namespace Framework {

class UpdateStaging {
 public:
  // The version folder of the running application's build; nothing, with `error`, when it is
  // not below the data folder.
  static std::optional<UpdateStaging> ForCurrentBuild(std::string& error);

  UpdateStaging(const Engine::DataFolder& folder, Engine::RelativePath versionFolder);

  const ResUpdateJournal& Journal() const { return mJournal; }
  // The full path the file `filePath` of the res folder is downloaded to.
  std::string StagedFilePath(const Engine::RelativePath& filePath) const;
  // Removes whatever an earlier attempt staged.
  Engine::IoResult<void> Clear() const { return mJournal.RemoveStaging(); }

  // Stages the list and the version file, flushes every staged file (the downloads of
  // `filePaths` are written without a flush of their own) and then writes the journal; returns
  // the journal's entries. A download that is not staged fails it. On failure nothing is
  // installed and the staging is left for Clear.
  Engine::IoResult<std::vector<Engine::RelativePath>> Commit(
      std::span<const Engine::RelativePath> filePaths, std::span<const std::uint8_t> listBytes,
      std::string_view versionText) const;

 private:
  Engine::IoResult<void> Stage(const Engine::RelativePath& entry,
                               std::span<const std::uint8_t> bytes) const;
  Engine::IoResult<void> SyncStaged(std::span<const Engine::RelativePath> entries) const;

  const Engine::DataFolder* mFolder;
  ResUpdateJournal mJournal;
};

}  // namespace Framework
