/*
 * Judges a data folder after a start of the shell and gathers what is wrong as text, so that one
 * look can report several faults. Inspect first settles which version is in effect, then compares
 * the files of that version's list with their recorded length and hash, and last looks for
 * leftovers. The order matters: the version name set by the first step selects the list for the
 * second, and an empty name, meaning a mix, skips it.
 */
#include "installed_state.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/testing/temp_folder.h"
#include "tools/packlib/content_hash.h"

namespace UpdateKillTest {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Json = nlohmann::json;

namespace {

std::map<std::string, Json> ItemsByName(const fs::path& list) {
  std::map<std::string, Json> items;
  const Json parsed = Json::parse(ReadFile(list));
  for (const Json& item : parsed["Items"]) {
    items[item["Name"].get<std::string>()] = item;
  }
  return items;
}

// Why `file` is not the one `item` names; empty when it is.
std::string Mismatch(const fs::path& file, const Json& item) {
  // This check comes first because file_size throws on a missing file; the hash, which has to read
  // the whole content, comes last.
  if (!fs::is_regular_file(file)) return file.string() + " is missing";
  const std::uintmax_t length = fs::file_size(file);
  if (static_cast<std::int64_t>(length) != item["FileLength"].get<std::int64_t>()) {
    return file.string() + " has " + std::to_string(length) + " bytes, the list says " +
           item["FileLength"].dump();
  }
  if (Pack::ContentHash::OfFile(file) != item["Hash"].get<std::string>()) {
    return file.string() + " does not have the list's hash";
  }
  return {};
}

}  // namespace

InstalledState InstalledState::Inspect(const UpdateScenario& scenario, const fs::path& data) {
  InstalledState state;
  const fs::path folder = UpdateScenario::VersionFolder(data);
  state.CheckVersionFiles(scenario, folder);
  if (!state.mVersion.empty()) state.CheckFiles(scenario, folder);
  state.CheckLeftovers(folder);
  return state;
}

std::string InstalledState::Describe() const {
  std::string text = "version " + (mVersion.empty() ? std::string("(mixed)") : mVersion);
  for (const std::string& fault : mFaults) text += "\n  " + fault;
  return text;
}

void InstalledState::CheckVersionFiles(const UpdateScenario& scenario, const fs::path& folder) {
  const bool hasVersion = fs::exists(folder / "version.txt");
  const bool hasList = fs::exists(folder / "res_list.txt");
  if (!hasVersion && !hasList) {
    mVersion = UpdateScenario::kInstalledName;
    return;
  }
  if (hasVersion != hasList) {
    return Fault(hasVersion ? "version.txt without res_list.txt"
                            : "res_list.txt without version.txt");
  }
  const std::string version = ReadFile(folder / "version.txt");
  // Compared as parsed JSON, so key order and spacing make no difference, while the list below has
  // to match byte for byte.
  if (Json::parse(version, nullptr, false) != Json{{"VersionName", UpdateScenario::kNextName},
                                                   {"VersionCode", UpdateScenario::kNextCode}}) {
    Fault("version.txt is not the next version: " + version);
  }
  if (ReadFile(folder / "res_list.txt") != ReadFile(scenario.HostRes() / "res_list.txt")) {
    Fault("res_list.txt is not the host's list");
  }
  // Inspect calls this method first, so a fault present here was found just above.
  if (mFaults.empty()) mVersion = UpdateScenario::kNextName;
}

void InstalledState::CheckFiles(const UpdateScenario& scenario, const fs::path& folder) {
  const fs::path shippedRes = scenario.Installed() / "res";
  const std::map<std::string, Json> shipped = ItemsByName(shippedRes / "res_list.txt");
  const bool next = mVersion == UpdateScenario::kNextName;
  // For the installed version the shipped list is compared with itself, so no item counts as
  // writable and each file is looked up in the shipped folder.
  for (const auto& [name, item] : next ? ItemsByName(folder / "res_list.txt") : shipped) {
    const auto base = shipped.find(name);
    // With a shipped VersionCode of 7, an item at 8 with a new hash is expected in the writable
    // folder; at 8 with the same hash, the shipped copy still serves. The end() test comes first
    // because the other side dereferences base.
    const bool writable =
        base == shipped.end() ||
        (item["VersionCode"] > base->second["VersionCode"] && item["Hash"] != base->second["Hash"]);
    const fs::path file = writable ? folder / "res" / item["FilePath"].get<std::string>()
                                   : shippedRes / base->second["FilePath"].get<std::string>();
    if (std::string mismatch = Mismatch(file, item); !mismatch.empty()) Fault(mismatch);
  }
}

void InstalledState::CheckLeftovers(const fs::path& folder) {
  for (const char* leftover : {"res_staging", "res_update.journal"}) {
    if (fs::exists(folder / leftover)) Fault(std::string(leftover) + " is still there");
  }
  // With the error code, a version folder that does not exist gives an empty loop instead of an
  // exception.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
    // Only names that start with a dot are listed: a hidden folder appears once, without the
    // ordinary files inside it. Strays are kept apart from the faults.
    if (entry.path().filename().string().starts_with(".")) {
      mStrays.push_back(fs::relative(entry.path(), folder).string());
    }
  }
}

}  // namespace UpdateKillTest
