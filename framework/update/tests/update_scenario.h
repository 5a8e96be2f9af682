#pragma once
// A hot update for the shell executable, made once in a temporary folder. The sample game of
// demo/ is packed twice by the pack tool, signed with a key made here: the installed package
// (1.0.0, code 1) and the next one (1.1.0, code 2, built with the installed one as previous and
// a host folder). Beside the sample's bundles the game has kBundles small bundles "pack/pNN";
// the next version changes kChanged of them, adds kAdded more and changes the script (which
// says on the console which version it belongs to), so the update has many files to fetch. The
// development server runs in this process, on a port of its choosing: version code 1 is told to
// hot-update from the host folder, code 2 is current. A data folder that has run on the installed
// version is kept as a template.
//
//   UpdateScenario scenario;
//   scenario.CopyTemplate(data);
//   ShellProcess shell(scenario.ShellArgs(data, true));

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace DevServer {
class Server;
}

namespace UpdateKillTest {

class UpdateScenario {
 public:
  static constexpr int kBundles = 30;
  static constexpr int kChanged = 26;
  static constexpr int kAdded = 4;
  static constexpr const char* kInstalledName = "1.0.0";
  static constexpr const char* kNextName = "1.1.0";
  static constexpr int kNextCode = 2;

  UpdateScenario();
  ~UpdateScenario();
  UpdateScenario(const UpdateScenario&) = delete;
  UpdateScenario& operator=(const UpdateScenario&) = delete;

  // The console line of the game's script started on the version named `versionName`.
  static std::string ScriptLine(const std::string& versionName);

  const std::filesystem::path& Installed() const { return mInstalled; }
  // The host folder's res/, which the update fetches from.
  std::filesystem::path HostRes() const { return mRoot / "host/res"; }
  // A temporary folder for the runs, removed with the scenario.
  const std::filesystem::path& Work() const { return mWork; }

  // Makes `data` a copy of the template: a data folder on the installed version.
  void CopyTemplate(const std::filesystem::path& data) const;
  // The version folder of the installed build inside `data`.
  static std::filesystem::path VersionFolder(const std::filesystem::path& data);

  // A run of the shell on the installed package and `data` until the game's script quits:
  // with the update driver on, and the size dialog confirmed by the device's player, or a
  // normal start.
  std::vector<std::string> ShellArgs(const std::filesystem::path& data, bool hotUpdate) const;

 private:
  void MakeSource();
  void WriteVersion(const std::string& name, int code);
  void WriteScript(const std::string& versionName);
  void WritePackAsset(int index, const std::string& versionName);
  void Build(const std::string& out, bool next);
  void StartServer();
  void PointAtServer();
  void WriteDeviceProfiles();
  void MakeTemplate();

  Engine::Testing::TempFolder mRoot{"hot_update_kill"};
  std::filesystem::path mSource;
  std::filesystem::path mInstalled;
  std::filesystem::path mWork;
  std::string mPublicKey;
  std::unique_ptr<DevServer::Server> mServer;
};

}  // namespace UpdateKillTest
