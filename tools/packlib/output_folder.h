#pragma once
// Internal: a folder that a build replaces as a whole. Everything is written into a hidden
// staging folder beside the target, which Commit swaps in at once; a build that fails before
// then leaves the target as it was and removes the staging folder. Nothing reads the staging
// folder by its name, so files are written there plainly, and Commit flushes them all with one
// sync of the file system before the swap.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/packlib/problem_list.h"

namespace Pack {

class OutputFolder {
 public:
  // Nothing, with a problem added, unless `target` may be replaced: it is missing, empty, or a
  // folder that an earlier build wrote (it holds res/res_list.txt).
  static std::optional<OutputFolder> Begin(const std::filesystem::path& target,
                                           ProblemList& problems);
  OutputFolder(OutputFolder&& other) noexcept;
  OutputFolder& operator=(OutputFolder&& other) noexcept;
  ~OutputFolder();

  const std::filesystem::path& Target() const { return mTarget; }
  // Where a file below the target is written until Commit.
  std::filesystem::path Staged(std::string_view relative) const { return mStaging / relative; }
  // False, with a problem added, when the file cannot be written. Safe to call from several
  // threads for different files.
  bool Write(std::string_view relative, std::span<const std::uint8_t> bytes,
             ProblemList& problems) const;
  bool Write(std::string_view relative, std::string_view text, ProblemList& problems) const;
  // Puts the staged folder in the target's place. False, with a problem added, on failure.
  bool Commit(ProblemList& problems);

 private:
  OutputFolder(std::filesystem::path target, std::filesystem::path staging)
      : mTarget(std::move(target)), mStaging(std::move(staging)) {}
  int MoveAsideAndReplace();
  std::string SyncStaged() const;
  void Discard();

  std::filesystem::path mTarget;
  std::filesystem::path mStaging;  // empty once committed or moved from
};

}  // namespace Pack
