#pragma once
// What a start of the shell finds in a data folder of the update scenario, checked from the
// outside: which version is in effect, and everything that makes it less than whole.
//
// The installed version is in effect when the version folder holds neither a version file nor
// a file list; the next one when it holds both, each exactly as the update host gave them. The
// effective list is then the shipped one or the downloaded one, and every file it names must be
// where the copy rule looks for it (the writable copy for an item whose VersionCode is above the
// shipped one's and whose Hash differs, or that only the downloaded list names; otherwise the
// shipped copy), with the list's length and BLAKE2b-256 hash. Nothing may be left of staging or
// of the journal.
//
//   InstalledState state = InstalledState::Inspect(scenario, data);
//   EXPECT_TRUE(state.Faults().empty()) << state.Describe();

#include <filesystem>
#include <string>
#include <vector>

#include "update_scenario.h"

namespace UpdateKillTest {

class InstalledState {
 public:
  static InstalledState Inspect(const UpdateScenario& scenario, const std::filesystem::path& data);

  // The name of the version in effect; empty when the folder holds a mix.
  const std::string& Version() const { return mVersion; }
  const std::vector<std::string>& Faults() const { return mFaults; }
  // Hidden files that killed writers left in the version folder.
  const std::vector<std::string>& Strays() const { return mStrays; }
  std::string Describe() const;

 private:
  void CheckVersionFiles(const UpdateScenario& scenario, const std::filesystem::path& folder);
  void CheckFiles(const UpdateScenario& scenario, const std::filesystem::path& folder);
  void CheckLeftovers(const std::filesystem::path& folder);
  void Fault(std::string fault) { mFaults.push_back(std::move(fault)); }

  std::string mVersion;
  std::vector<std::string> mFaults;
  std::vector<std::string> mStrays;
};

}  // namespace UpdateKillTest
