#pragma once
// The sample game of demo/ as scripts/demo plays its first launch, made once in a temporary
// folder for tests that run the shell executable on it: 1.0.0 packed by the pack tool and
// signed with a key made here, a 1.1.0 published on the host folder of a development server
// that runs in this process on a loopback port of its choosing and tells code 1 to hot-update.
// A test may change the 1.0.0 source before it is packed (another script, another server).
//
//   SampleGame game([](const fs::path& source) { ... });
//   ShellProcess shell(game.ShellArgs({"--frames", "300"}));

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace DevServer {
class Server;
}

namespace ShellTest {

class SampleGame {
 public:
  using SourceEdit = std::function<void(const std::filesystem::path& source)>;

  explicit SampleGame(const SourceEdit& edit = {});
  ~SampleGame();
  SampleGame(const SampleGame&) = delete;
  SampleGame& operator=(const SampleGame&) = delete;

  std::filesystem::path Data() const { return mRoot / "data"; }
  static std::filesystem::path Device();

  // --package, --data and then `extra`.
  std::vector<std::string> ShellArgs(const std::vector<std::string>& extra) const;

 private:
  void StartServer();
  void PointAtServer(const std::filesystem::path& config) const;
  void Build(const std::filesystem::path& source, const std::filesystem::path& out,
             bool next) const;

  Engine::Testing::TempFolder mRoot{"shell_sample"};
  std::unique_ptr<DevServer::Server> mServer;
};

// Replaces the first `from` in `file` by `to`; throws when there is none.
void ReplaceInFile(const std::filesystem::path& file, const std::string& from,
                   const std::string& to);

}  // namespace ShellTest
