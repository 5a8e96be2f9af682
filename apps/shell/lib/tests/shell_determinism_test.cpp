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
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "framework/testing/shell_process.h"
#include "sample_game.h"

namespace {

namespace fs = std::filesystem;
using Framework::Testing::ShellProcess;
using ShellTest::SampleGame;
using ::testing::HasSubstr;

constexpr int kRuns = 5;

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

// The output without what differs by nature: the wall-clock stamp that opens a console line,
// and the id and fire time of a scheduled notification (a wall-clock time and a random draw).
std::string Story(const std::string& output) {
  static const std::regex kStamp(R"(^\[\d\d:\d\d:\d\d\.\d{3}\] )", std::regex::multiline);
  static const std::regex kNotification(R"(PushLocalNotification id: \d+, time: \d+)");
  return std::regex_replace(std::regex_replace(output, kStamp, ""), kNotification,
                            "PushLocalNotification id: ..., time: ...");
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
      ShellProcess shell(game.ShellArgs({"--device", SampleGame::Device().string(), "--hot-update",
                                         "--frames", "3000", "--until-quit", "--report"}));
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
