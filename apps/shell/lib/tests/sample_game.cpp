/*
 * Prepares a game for shell tests: a package built from the demo sources, a 1.1.0 build that
 * follows it, and a local server for both to talk to. The steps depend on each other: the server
 * is bound and the keys are made before the config is written, since it holds the address and
 * public key, and the first package exists before the second is built against it. A step that
 * fails throws std::runtime_error, which ends the set-up.
 */
#include "sample_game.h"

#include <regex>
#include <stdexcept>

#include "engine/core/console.h"
#include "tools/devserver/lib/server.h"
#include "tools/packlib/package_builder.h"
#include "tools/packlib/signing_keys.h"

namespace ShellTest {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Engine::Testing::WriteFile;

// Changes the first occurrence only. A missing text throws, so an edit that no longer fits the
// demo sources cannot pass unnoticed.
void ReplaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error(file.string() + " holds no " + from);
  text.replace(at, from.size(), to);
  WriteFile(file, text);
}

SampleGame::SampleGame(const SourceEdit& edit) {
  Engine::Console::SetEnabled(false);  // the server in this process would log every exchange
  fs::create_directories(mRoot / "host");
  // This only creates and binds the server, which settles its address; it starts at the end, once
  // both builds are done.
  StartServer();
  Pack::ProblemList problems;
  if (!Pack::SigningKeys::Generate(mRoot / "signing.pub", mRoot / "signing.key", problems)) {
    throw std::runtime_error("no signing key could be made");
  }
  const fs::path source = mRoot / "source";
  fs::copy(fs::path(SHELL_SOURCE_DIR) / "demo", source, fs::copy_options::recursive);
  PointAtServer(source / "config/app_config.txt");
  // The edit comes before the first build and before the copy below, so both versions carry it.
  if (edit) edit(source);
  Build(source, mRoot / "package", false);

  const fs::path next = mRoot / "source-1.1.0";
  fs::copy(source, next, fs::copy_options::recursive);
  WriteFile(next / "version.txt", R"({"VersionName": "1.1.0", "VersionCode": 2})");
  // Apart from the version file, this string is the only source change between the two versions.
  ReplaceInFile(next / "assets/i18n/en/data_table/strings.txt", "\"Wheat field\"",
                "\"Golden wheat field\"");
  Build(next, mRoot / "package-1.1.0", true);
  mServer->Start();
}

SampleGame::~SampleGame() {
  mServer->Stop();
  Engine::Console::SetEnabled(true);
}

fs::path SampleGame::Device() {
  return fs::path(SHELL_SOURCE_DIR) / "demo/device.json";
}

std::vector<std::string> SampleGame::ShellArgs(const std::vector<std::string>& extra) const {
  std::vector<std::string> args = {"--package", (mRoot / "package").string(), "--data",
                                   Data().string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

void SampleGame::StartServer() {
  DevServer::ServerOptions options;
  options.resources = mRoot / "host";
  options.versionAnswer = fs::path(SHELL_SOURCE_DIR) / "demo/version_rules.json";
  std::string error;
  mServer = DevServer::Server::Create(options, error);
  if (!mServer || !mServer->Bind(error)) throw std::runtime_error("devserver: " + error);
}

void SampleGame::PointAtServer(const fs::path& config) const {
  std::string text = ReadFile(config);
  text = std::regex_replace(text, std::regex(R"(http://127\.0\.0\.1:[0-9]+)"), mServer->BaseUrl());
  std::string key = ReadFile(mRoot / "signing.pub");
  // The key goes inside a quoted string on one line, so its trailing newlines are cut. If nothing
  // else is there, npos + 1 wraps to 0 and the whole text is erased.
  key.erase(key.find_last_not_of('\n') + 1);
  text = std::regex_replace(text, std::regex(R"("SigningPublicKey": *"[^"]*")"),
                            "\"SigningPublicKey\": \"" + key + "\"");
  WriteFile(config, text);
}

void SampleGame::Build(const fs::path& source, const fs::path& out, bool next) const {
  Pack::BuildOptions options;
  options.source = source;
  options.out = out;
  options.signKey = mRoot / "signing.key";
  // Only the later version is built against the first package and given the folder the server
  // takes its resources from.
  if (next) {
    options.previous = mRoot / "package";
    options.host = mRoot / "host";
  }
  const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
  if (!built.Ok()) throw std::runtime_error("pack build: " + built.problems.front());
}

}  // namespace ShellTest
