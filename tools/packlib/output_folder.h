#pragma once
// Internal: a folder that a build replaces as a whole. Everything is written into a hidden
// staging folder beside the target, which Commit swaps in at once; a build that fails before
// then leaves the target as it was and removes the staging folder. Nothing reads the staging
// folder by its name, so files are written there plainly, their write-back started at once, and
// Commit flushes them and their folders together (Engine::FlushBatch) before the swap: only what
// the build wrote, not whatever else waits on the same disk.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packlib/problem_list.h"

namespace Pack {

class OutputFolder {
 public:
  // What may stand where the folder goes: nothing or an empty folder always; with
  // EarlierBuild also a folder that an earlier build wrote (it holds res/res_list.txt).
  enum class Replaces { EarlierBuild, NothingWritten };

  // Nothing, with a problem added, unless `target` may be replaced.
  static std::optional<OutputFolder> Begin(const std::filesystem::path& target,
                                           ProblemList& problems,
                                           Replaces replaces = Replaces::EarlierBuild);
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
  // What the writes made, from any thread, for the flush before the swap.
  struct Written {
    std::mutex mutex;
    std::vector<std::filesystem::path> files;
    std::set<std::filesystem::path> folders;
  };

  OutputFolder(std::filesystem::path target, std::filesystem::path staging, Replaces replaces)
      : mTarget(std::move(target)),
        mStaging(std::move(staging)),
        mReplaces(replaces),
        mWritten(std::make_unique<Written>()) {}
  int MoveAsideAndReplace();
  std::string SyncStaged() const;
  void Discard();

  std::filesystem::path mTarget;
  std::filesystem::path mStaging;  // empty once committed or moved from
  Replaces mReplaces = Replaces::EarlierBuild;
  std::unique_ptr<Written> mWritten;
};

}  // namespace Pack
