#pragma once
// The commit record of a hot update, so that a kill at any moment leaves either the old state
// or the whole new one. The update stages every new file in "res_staging/" inside the version
// folder, mirroring the folder's own layout ("res_staging/res/a.bundle",
// "res_staging/res_list.txt", "res_staging/version.txt"), then writes the journal naming the
// entries to move, in order. From then on each entry is renamed out of staging over its place;
// a source that is gone was moved already, so redoing the journal is always safe. The journal
// goes once every move is done, and the staging folder after it.
//
//   ResUpdateJournal journal(folder, versionFolder);
//   journal.Write(entries);   // the commit point
//   journal.Apply(entries);
//
// At start-up, before any version file or file list is read, Recover completes a whole journal,
// discards one that does not read back whole, and removes staging that no journal names and
// the hidden temporary files and folders that a killed writer left.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/io_result.h"
#include "engine/io/relative_path.h"

namespace Framework {

class ResUpdateJournal {
 public:
  static constexpr std::string_view FileName = "res_update.journal";
  static constexpr std::string_view StagingFolderName = "res_staging";

  enum class ERecovery {
    Nothing,    // no journal and no staging
    Cleaned,    // staging without a journal was removed
    Completed,  // a whole journal was carried out
    Discarded,  // a journal that did not read back whole was dropped with its staging
    Failed,     // the disk refused; the journal stays for the next start
  };

  // `versionFolder` is below the root of `folder`; both outlive the journal.
  ResUpdateJournal(const Engine::DataFolder& folder, Engine::RelativePath versionFolder);

  // The entry's staged copy, relative to the root of the data folder.
  Engine::RelativePath StagedPath(const Engine::RelativePath& entry) const;
  bool Pending() const;

  // Writes the journal of moving `entries` (paths relative to the version folder, outside
  // staging) atomically and durably.
  Engine::IoResult<void> Write(std::span<const Engine::RelativePath> entries) const;
  // Moves every entry whose staged copy still exists, in order, then removes the journal and
  // the staging folder.
  Engine::IoResult<void> Apply(std::span<const Engine::RelativePath> entries) const;
  // Removes the staging folder, if any.
  Engine::IoResult<void> RemoveStaging() const;
  // Removes the journal and the staging folder.
  Engine::IoResult<void> Discard() const;

  ERecovery Recover() const;
  // Recover on the version folder of the running application's build (ResHelper).
  static ERecovery RecoverCurrentBuild();

  // The journal's text, and its entries back; nothing for text that is not a whole journal or
  // names a path outside the version folder, inside staging, or twice.
  static std::string Encode(std::span<const Engine::RelativePath> entries);
  static std::optional<std::vector<Engine::RelativePath>> Decode(std::string_view text);

 private:
  ERecovery RecoverJournal() const;
  Engine::RelativePath InVersionFolder(const Engine::RelativePath& entry) const;
  Engine::RelativePath JournalPath() const;
  Engine::RelativePath StagingPath() const;

  const Engine::DataFolder* mFolder;
  Engine::RelativePath mVersionFolder;
};

}  // namespace Framework
