// Stepped runs are reproducible: the shell executable plays the packed sample game five times,
// each time on a fresh data folder at the same place with the same device profile and the
// development server on loopback, while busy threads load every core of the machine. Worker
// threads and the network then finish at different moments in every run, yet each run must
// tell the same story, line for line, and end after the same number of frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/testing/temp_folder.h"
#include "shell_process.h"
#include "tools/devserver/lib/server.h"
#include "tools/packlib/package_builder.h"
#include "tools/packlib/signing_keys.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Engine::Testing::WriteFile;
using ::testing::HasSubstr;
using UpdateKillTest::ShellProcess;

constexpr int kRuns = 5;

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error(file.string() + " holds no " + from);
  text.replace(at, from.size(), to);
  WriteFile(file, text);
}

// The sample as scripts/demo plays its first launch: 1.0.0 packed and signed with a key made
// here, a 1.1.0 published on the development server's host folder, the server answering code 1
// with a hot update.
class SampleGame {
 public:
  SampleGame() {
    Engine::Console::SetEnabled(false);  // the server in this process would log every exchange
    fs::create_directories(mRoot / "host");
    StartServer();
    Pack::ProblemList problems;
    if (!Pack::SigningKeys::Generate(mRoot / "signing.pub", mRoot / "signing.key", problems)) {
      throw std::runtime_error("no signing key could be made");
    }
    const fs::path source = mRoot / "source";
    fs::copy(fs::path(SHELL_SOURCE_DIR) / "demo", source, fs::copy_options::recursive);
    PointAtServer(source / "config/app_config.txt");
    Build(source, mRoot / "package", false);

    const fs::path next = mRoot / "source-1.1.0";
    fs::copy(source, next, fs::copy_options::recursive);
    WriteFile(next / "version.txt", R"({"VersionName": "1.1.0", "VersionCode": 2})");
    Replace(next / "assets/i18n/en/data_table/strings.txt", "\"Wheat field\"",
            "\"Golden wheat field\"");
    Build(next, mRoot / "package-1.1.0", true);
    mServer->Start();
  }
  ~SampleGame() {
    mServer->Stop();
    Engine::Console::SetEnabled(true);
  }
  SampleGame(const SampleGame&) = delete;
  SampleGame& operator=(const SampleGame&) = delete;

  fs::path Data() const { return mRoot / "data"; }

  std::vector<std::string> ShellArgs() const {
    return {"--package",
            (mRoot / "package").string(),
            "--data",
            Data().string(),
            "--device",
            (fs::path(SHELL_SOURCE_DIR) / "demo/device.json").string(),
            "--hot-update",
            "--frames",
            "3000",
            "--until-quit",
            "--report"};
  }

 private:
  void StartServer() {
    DevServer::ServerOptions options;
    options.resources = mRoot / "host";
    options.versionAnswer = fs::path(SHELL_SOURCE_DIR) / "demo/version_rules.json";
    std::string error;
    mServer = DevServer::Server::Create(options, error);
    if (!mServer || !mServer->Bind(error)) throw std::runtime_error("devserver: " + error);
  }

  void PointAtServer(const fs::path& config) const {
    std::string text = ReadFile(config);
    text = std::regex_replace(text, std::regex(R"(http://127\.0\.0\.1:[0-9]+)"), mServer->BaseUrl());
    std::string key = ReadFile(mRoot / "signing.pub");
    key.erase(key.find_last_not_of('\n') + 1);
    text = std::regex_replace(text, std::regex(R"("SigningPublicKey": *"[^"]*")"),
                              "\"SigningPublicKey\": \"" + key + "\"");
    WriteFile(config, text);
  }

  void Build(const fs::path& source, const fs::path& out, bool next) const {
    Pack::BuildOptions options;
    options.source = source;
    options.out = out;
    options.signKey = mRoot / "signing.key";
    if (next) {
      options.previous = mRoot / "package";
      options.host = mRoot / "host";
    }
    const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
    if (!built.Ok()) throw std::runtime_error("pack build: " + built.problems.front());
  }

  Engine::Testing::TempFolder mRoot{"shell_determinism"};
  std::unique_ptr<DevServer::Server> mServer;
};

// Threads that keep every core busy until they go.
class MachineLoad {
 public:
  MachineLoad() {
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) {
      mThreads.emplace_back([this] {
        unsigned long long spin = 0;
        while (!mStop.load(std::memory_order_relaxed)) spin = spin * 6364136223846793005ULL + 1;
        mSink.fetch_add(spin, std::memory_order_relaxed);
      });
    }
  }
  ~MachineLoad() {
    mStop = true;
    for (std::thread& thread : mThreads) thread.join();
  }
  MachineLoad(const MachineLoad&) = delete;
  MachineLoad& operator=(const MachineLoad&) = delete;

 private:
  std::atomic<bool> mStop{false};
  std::atomic<unsigned long long> mSink{0};
  std::vector<std::thread> mThreads;
};

// The output without what differs by nature: the wall-clock stamp that opens a console line.
std::string Story(const std::string& output) {
  static const std::regex kStamp(R"(^\[\d\d:\d\d:\d\d\.\d{3}\] )", std::regex::multiline);
  return std::regex_replace(output, kStamp, "");
}

std::string FramesLine(const std::string& story) {
  std::smatch match;
  static const std::regex kEnding(R"(shell: the app quit after \d+ frames)");
  return std::regex_search(story, match, kEnding) ? match.str() : "(no ending line)";
}

TEST(ShellDeterminismTest, FiveRunsOfTheSampleOnABusyMachineTellTheSameStory) {
  SampleGame game;
  std::vector<std::string> stories;
  {
    const MachineLoad load;
    for (int run = 0; run < kRuns; ++run) {
      fs::remove_all(game.Data());
      ShellProcess shell(game.ShellArgs());
      ASSERT_EQ(shell.Wait(), 0) << "run " << run << ":\n" << shell.Output();
      stories.push_back(Story(shell.Output()));
    }
  }
  EXPECT_THAT(stories.front(), HasSubstr("the round trip is complete"));
  EXPECT_THAT(stories.front(), HasSubstr("\"Download\""));
  for (int run = 1; run < kRuns; ++run) {
    EXPECT_EQ(FramesLine(stories[run]), FramesLine(stories.front())) << "run " << run;
    EXPECT_EQ(stories[run], stories.front()) << "run " << run;
  }
}

}  // namespace
