/*
 * Prepares a hot update that shell processes can be run through: two signed packages, a server
 * that offers the second, and a data folder already used by the first. One source folder is edited
 * in place and packed twice, so the writes between the two builds are the whole difference between
 * the versions. The steps of the constructor lean on each other: the public key goes into the
 * source, the server hands out the second build's host folder, and its address goes into the first
 * build's configuration. A failed key, build, server or first start throws, so no test runs on
 * half a setup.
 */
#include "update_scenario.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/console.h"
#include "engine/testing/temp_folder.h"
#include "framework/testing/shell_process.h"
#include "tools/devserver/lib/server.h"
#include "tools/packlib/package_builder.h"
#include "tools/packlib/signing_keys.h"

namespace UpdateKillTest {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Engine::Testing::WriteFile;
using Framework::Testing::ShellProcess;
using Json = nlohmann::json;

namespace {

constexpr int kBuiltInCode = 1;

// Index 7 gives "p07". The highest index in use is kBundles + kAdded - 1 = 33, so the names stay
// at three characters and fit the buffer with its terminator.
std::string PackName(int index) {
  char name[8];
  std::snprintf(name, sizeof name, "p%02d", index);
  return name;
}

Json ReadJson(const fs::path& file) {
  return Json::parse(ReadFile(file));
}

void WriteJson(const fs::path& file, const Json& json) {
  WriteFile(file, json.dump(2));
}

// Nothing more than the sample's own profile needs: the expansion file is there and storage
// access is granted, so no dialog but the update's size dialog ever shows.
Json DeviceProfile() {
  Json profile = ReadJson(fs::path(SHELL_SOURCE_DIR) / "demo/device.json");
  // Replaces the sample's whole method list, so the storage permission is the one answer left in
  // it.
  profile["methods"] = {
      {{"class", "activity"}, {"method", "CheckStoragePermission"}, {"answer", true}}};
  // The sample's own input goes as well; WriteDeviceProfiles adds the one tap that an update run
  // needs.
  profile.erase("input");
  return profile;
}

}  // namespace

UpdateScenario::UpdateScenario() {
  Engine::Console::SetEnabled(false);  // the server in this process would log every exchange
  mSource = mRoot / "source";
  mInstalled = mRoot / "installed";
  mWork = mRoot / "runs";
  fs::create_directories(mWork);
  Pack::ProblemList problems;
  if (!Pack::SigningKeys::Generate(mRoot / "public.key", mRoot / "secret.key", problems)) {
    throw std::runtime_error("no signing key could be made");
  }
  mPublicKey = ReadFile(mRoot / "public.key");
  // Cuts the newlines that end the key file, since the key is stored as a plain JSON string:
  // "abc\n" has its last other character at 2 and is erased from 3 on. Text of newlines alone
  // becomes empty, because npos + 1 wraps to 0.
  mPublicKey.erase(mPublicKey.find_last_not_of('\n') + 1);

  // Needs mPublicKey, which it writes into the game's configuration.
  MakeSource();
  // Has to come before the writes below, which turn the same source folder into the next version.
  Build("installed", false);
  WriteVersion(kNextName, kNextCode);
  WriteScript(kNextName);
  // Rewrites p00 to p25; p26 to p29 keep their 1.0.0 text, so the update also meets bundles that
  // did not change.
  for (int index = 0; index < kChanged; ++index) WritePackAsset(index, kNextName);
  // Creates the assets of p30 to p33, for which MakeSource has already written the bundle rules.
  for (int index = kBundles; index < kBundles + kAdded; ++index) WritePackAsset(index, kNextName);
  Build("next", true);

  StartServer();
  PointAtServer();
  WriteDeviceProfiles();
  // Comes last because it runs the shell on the finished installed package and the plain device
  // profile.
  MakeTemplate();
}

UpdateScenario::~UpdateScenario() {
  if (mServer) mServer->Stop();
  Engine::Console::SetEnabled(true);
}

std::string UpdateScenario::ScriptLine(const std::string& versionName) {
  return "kill test: the script of " + versionName + " starts";
}

void UpdateScenario::CopyTemplate(const fs::path& data) const {
  // The parent of `data` must exist. No overwrite option is given, so a file that is already there
  // makes the copy throw; use a fresh folder for each run.
  fs::copy(mRoot / "template", data, fs::copy_options::recursive);
}

fs::path UpdateScenario::VersionFolder(const fs::path& data) {
  return data / "assets" / ("v" + std::to_string(kBuiltInCode));
}

// The flag and the profile change together: the update run needs the tap that confirms the size
// dialog, and a normal start has no dialog to tap.
std::vector<std::string> UpdateScenario::ShellArgs(const fs::path& data, bool hotUpdate) const {
  std::vector<std::string> args = {"--package",    mInstalled.string(), "--data",
                                   data.string(),  "--frames",          "3000",
                                   "--until-quit", "--device"};
  args.push_back((mRoot / (hotUpdate ? "device_update.json" : "device.json")).string());
  if (hotUpdate) args.push_back("--hot-update");
  return args;
}

// The sample game with its own scripts replaced by one that names its version and quits.
void UpdateScenario::MakeSource() {
  fs::copy(fs::path(SHELL_SOURCE_DIR) / "demo", mSource, fs::copy_options::recursive);
  fs::remove_all(mSource / "scripts");
  WriteVersion(kInstalledName, kBuiltInCode);
  WriteScript(kInstalledName);

  Json config = ReadJson(mSource / "config/app_config.txt");
  config["ShowPolicy"] = false;
  config["SigningPublicKey"] = mPublicKey;
  WriteJson(mSource / "config/app_config.txt", config);

  Json rules = ReadJson(mSource / "bundles.json");
  // Writes the rules of all 34 bundles at once, so both builds share one rule file and a bundle
  // joins the game when its assets appear.
  for (int index = 0; index < kBundles + kAdded; ++index) {
    rules["Bundles"].push_back({{"Name", "pack/" + PackName(index) + ".bundle"},
                                {"Assets", {"pack/" + PackName(index) + "/"}}});
  }
  WriteJson(mSource / "bundles.json", rules);
  for (int index = 0; index < kBundles; ++index) WritePackAsset(index, kInstalledName);
}

void UpdateScenario::WriteVersion(const std::string& name, int code) {
  WriteJson(mSource / "version.txt", {{"VersionName", name}, {"VersionCode", code}});
}

// The script quits as soon as it has printed its line, which ends the shell run. `versionName`
// lands inside a quoted Lua string, so it must hold no quotes or backslashes.
void UpdateScenario::WriteScript(const std::string& versionName) {
  WriteFile(mSource / "scripts/FrameworkHotfix/AppEntry.lua",
            "local AppEntry = {}\n"
            "function AppEntry.Startup()\n"
            "  print(\"" +
                ScriptLine(versionName) +
                "\")\n"
                "  Framework.AppEntry.Quit()\n"
                "end\n"
                "function AppEntry.Destroy() end\n"
                "return AppEntry\n");
}

void UpdateScenario::WritePackAsset(int index, const std::string& versionName) {
  // The version name in the line is what makes a bundle differ between the builds. "p07 of 1.0.0"
  // with its newline is 13 bytes, so 79 repeats pass 1024 and the file has 1027 bytes; with 1.1.0
  // it has the same size and other content.
  const std::string line = PackName(index) + " of " + versionName + "\n";
  std::string text;
  while (text.size() < 1024) text += line;
  WriteFile(mSource / "assets/pack" / PackName(index) / "data.txt", text);
}

void UpdateScenario::Build(const std::string& out, bool next) {
  Pack::BuildOptions options;
  options.source = mSource;
  options.out = mRoot / out;
  options.signKey = mRoot / "secret.key";
  // Only the next build compares against the installed package and fills the host folder, so the
  // installed one must have been built first.
  if (next) {
    options.previous = mInstalled;
    options.host = mRoot / "host";
  }
  const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
  if (!built.Ok()) throw std::runtime_error("pack build " + out + ": " + built.problems.front());
}

void UpdateScenario::StartServer() {
  Json next = {{"version_name", kNextName},
               {"version_code", kNextCode},
               {"update_type", 1},
               {"update_url", "{origin}/res"}};
  // A client that reports code 1 matches the rule and is sent to the update; any other gets the
  // default, which names the next version without an update type or address. The file must be
  // written before the server is created from its path.
  WriteJson(mRoot / "version_rules.json",
            {{"default", {{"version_name", kNextName}, {"version_code", kNextCode}}},
             {"rules", {{{"match", {{"version_code", kBuiltInCode}}}, {"answer", next}}}}});
  DevServer::ServerOptions options;
  options.resources = HostRes();
  options.versionAnswer = mRoot / "version_rules.json";
  std::string error;
  mServer = DevServer::Server::Create(options, error);
  // `error` is filled by whichever of the two steps failed, and the server starts only after both
  // have passed.
  if (!mServer || !mServer->Bind(error)) throw std::runtime_error("devserver: " + error);
  mServer->Start();
}

// The server's port is its own choice, so the installed package learns it once the server
// listens; the configuration is outside the file list and may be written after the build.
void UpdateScenario::PointAtServer() {
  const fs::path file = mInstalled / "config/app_config.txt";
  Json config = ReadJson(file);
  config["VersionServerUrl"] = {mServer->BaseUrl() + "/version"};
  config["DataCenterServerUrl"] = mServer->BaseUrl() + "/game";
  WriteJson(file, config);
}

void UpdateScenario::WriteDeviceProfiles() {
  Json profile = DeviceProfile();
  // Written before the tap is added, so that normal starts have no input.
  WriteJson(mRoot / "device.json", profile);
  profile["input"] = {{{"tap", "Boot/Canvas/Alert/Confirm"}}};
  WriteJson(mRoot / "device_update.json", profile);
}

void UpdateScenario::MakeTemplate() {
  ShellProcess shell(ShellArgs(mRoot / "template", false));
  // Both checks are needed: the exit code shows that the shell ended well, and the line shows that
  // the script of the installed version ran.
  if (shell.Wait() != 0 || shell.Output().find(ScriptLine(kInstalledName)) == std::string::npos) {
    throw std::runtime_error("the installed package does not start:\n" + shell.Output());
  }
}

}  // namespace UpdateKillTest
