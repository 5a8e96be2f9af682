/*
 * Exercises the process-wide Console through a fixture that attaches a fresh CaptureSink to it for
 * each test. What a test writes comes back as severity and text pairs from that sink, or as text
 * read from a log file in a temporary folder. Since the console outlives each test, the fixture
 * puts its switches, handler and log file back afterwards.
 */
#include "engine/core/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::CaptureSink;
using Engine::Console;
using Engine::LogSeverity;
using Engine::Value;
using testing::HasSubstr;
using testing::Not;

// A context object with a fixed text, so a "(context: hero)" suffix proves that ToString was used
// and not the type name.
class Named : public Engine::Object {
 public:
  std::string ToString() const override { return "hero"; }
};

// Stores the format unexpanded and drops severity, context and arguments, so a test can tell that
// the request arrived before any formatting.
class RecordingHandler : public Engine::ILogHandler {
 public:
  void LogFormat(LogSeverity, const Engine::Object*, std::string_view format,
                 std::span<const Value>) override {
    calls.push_back("format " + std::string(format));
  }
  void LogException(const std::exception& exception, const Engine::Object*) override {
    calls.push_back(std::string("exception ") + exception.what());
  }
  std::vector<std::string> calls;
};

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using LineList = std::vector<std::pair<LogSeverity, std::string>>;

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    Console::SetStandardOutput(false);
    Console::AddSink(mCapture);
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    mFolder = std::filesystem::temp_directory_path() /
              ("console_test_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(mFolder);
  }

  void TearDown() override {
    Console::RemoveSink(mCapture);
    Console::SetEnabled(true);
    Console::SetLogHandler(nullptr);
    // The log file may lie inside mFolder, so it is closed before the folder is removed.
    Console::CloseLogFile();
    Console::SetStandardOutput(true);
    std::filesystem::remove_all(mFolder);
  }

  // Reduces captured lines to pairs, which compare directly with a braced list.
  LineList Lines() const {
    LineList lines;
    for (const auto& line : mCapture->Lines()) lines.emplace_back(line.severity, line.text);
    return lines;
  }

  std::shared_ptr<CaptureSink> mCapture = std::make_shared<CaptureSink>();
  std::filesystem::path mFolder;
};

TEST_F(ConsoleTest, WritesEachSeverityUnchanged) {
  // The "{0}" must survive, because Log takes finished text and not a format.
  Console::Log("plain {0} text");
  Console::LogWarning("two\nlines");
  Console::LogError("broken");
  Console::Write(LogSeverity::Warning, "direct");
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Message, "plain {0} text"},
                               {LogSeverity::Warning, "two\nlines"},
                               {LogSeverity::Error, "broken"},
                               {LogSeverity::Warning, "direct"}}));
}

TEST_F(ConsoleTest, DisabledConsoleWritesNothingAnywhere) {
  Console::SetEnabled(false);
  EXPECT_FALSE(Console::Enabled());
  const std::vector<Value> args{1};
  Console::Log("silent");
  Console::LogFormat(LogSeverity::Error, nullptr, "{0}", args);
  Console::LogException(std::runtime_error("silent"));
  EXPECT_TRUE(Lines().empty());

  Console::SetEnabled(true);
  Console::Log("heard");
  // An exact match also shows that the silenced lines were dropped, not held back until the
  // console was enabled again.
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Message, "heard"}}));
}

TEST_F(ConsoleTest, RemovedSinkReceivesNothingMore) {
  auto other = std::make_shared<CaptureSink>();
  Console::AddSink(other);
  Console::Log("both");
  Console::RemoveSink(other);
  Console::Log("one");
  // The removed sink holds only "both", while the fixture's sink holds "both" and "one".
  EXPECT_EQ(other->Lines().size(), 1u);
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(ConsoleTest, StandardOutputCanBeTurnedOff) {
  // SetUp turned standard output off, so it has to be on before the first capture.
  Console::SetStandardOutput(true);
  testing::internal::CaptureStdout();
  Console::LogWarning("shown on stdout");
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("shown on stdout"));

  Console::SetStandardOutput(false);
  EXPECT_FALSE(Console::StandardOutput());
  testing::internal::CaptureStdout();
  Console::LogWarning("kept off stdout");
  EXPECT_THAT(testing::internal::GetCapturedStdout(), Not(HasSubstr("kept off stdout")));
  // The switch affects standard output alone; sinks still receive the line.
  EXPECT_TRUE(mCapture->Contains("kept off stdout"));
}

TEST_F(ConsoleTest, LogFileReceivesLinesUntilClosedAndStartsFreshWhenReopened) {
  const auto path = mFolder / "shell.log";
  ASSERT_TRUE(Console::OpenLogFile(path));
  Console::Log("first");
  Console::LogWarning("second");
  // The log is still open here, so each line must have reached the file by the time the logging
  // call returns.
  std::string text = ReadFile(path);
  EXPECT_THAT(text, HasSubstr("[info] first"));
  EXPECT_THAT(text, HasSubstr("[warning] second"));

  Console::CloseLogFile();
  Console::Log("after close");
  EXPECT_THAT(ReadFile(path), Not(HasSubstr("after close")));

  ASSERT_TRUE(Console::OpenLogFile(path));
  Console::LogError("third");
  text = ReadFile(path);
  // Opening the same path again truncates it, so the earlier lines are gone.
  EXPECT_THAT(text, Not(HasSubstr("first")));
  EXPECT_THAT(text, HasSubstr("[error] third"));
}

TEST_F(ConsoleTest, LogFileThatCannotOpenIsReportedAndKeepsTheOpenOne) {
  const auto good = mFolder / "good.log";
  ASSERT_TRUE(Console::OpenLogFile(good));
  // A regular file used as a parent folder makes the path impossible to open whatever rights the
  // user running the test has.
  const auto blocker = mFolder / "not_a_folder";
  std::ofstream(blocker) << "x";
  const auto bad = blocker / "shell.log";

  EXPECT_FALSE(Console::OpenLogFile(bad));
  // The failure is itself logged, with the path in its text.
  EXPECT_TRUE(mCapture->Contains(bad.string()));
  Console::Log("still logged");
  EXPECT_THAT(ReadFile(good), HasSubstr("still logged"));
}

// Arguments 3 and 5 turn "{0}/{1}" into "3/5"; a context only adds a suffix, and a null one adds
// nothing.
TEST_F(ConsoleTest, DefaultHandlerFormatsAndNamesTheContext) {
  const std::vector<Value> args{3, 5};
  Named hero;
  Console::LogFormat(LogSeverity::Warning, nullptr, "{0}/{1}", args);
  Console::LogFormat(LogSeverity::Message, &hero, "{0}/{1}", args);
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Warning, "3/5"},
                               {LogSeverity::Message, "3/5 (context: hero)"}}));
}

TEST_F(ConsoleTest, MalformedFormatWritesTheRawTextThenAWarning) {
  // The second item has no closing brace. The raw text keeps the requested severity, and the
  // warning that follows quotes the format.
  Console::LogFormat(LogSeverity::Error, nullptr, "{0} of {1", std::vector<Value>{1});
  LineList lines = Lines();
  // Stops the test here on a wrong count, since the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::pair{LogSeverity::Error, std::string("{0} of {1")}));
  EXPECT_EQ(lines[1].first, LogSeverity::Warning);
  EXPECT_THAT(lines[1].second, HasSubstr("\"{0} of {1\""));
}

TEST_F(ConsoleTest, LogExceptionNamesTheTypeAndTheNestedCause) {
  try {
    try {
      throw std::invalid_argument("bad size");
    } catch (...) {
      // Throws an object that is both a runtime_error and a holder of the invalid_argument being
      // handled, which lets the logger walk to the cause.
      std::throw_with_nested(std::runtime_error("load failed"));
    }
  } catch (const std::exception& error) {
    Named hero;
    Console::LogException(error, &hero);
  }
  LineList lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, LogSeverity::Error);
  // The match starts at the outer message because the outer type is a library wrapper whose name
  // varies between implementations.
  EXPECT_THAT(lines[0].second, HasSubstr("load failed ---> std::invalid_argument: bad size"));
  EXPECT_THAT(lines[0].second, HasSubstr("(context: hero)"));
}

TEST_F(ConsoleTest, InstalledHandlerReceivesRequestsUntilReset) {
  auto handler = std::make_shared<RecordingHandler>();
  Console::SetLogHandler(handler);
  EXPECT_EQ(Console::LogHandler(), handler);
  Console::LogFormat(LogSeverity::Message, nullptr, "{0}", std::vector<Value>{1});
  Console::LogException(std::runtime_error("boom"));
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"format {0}", "exception boom"}));
  // An installed handler replaces the default one, so nothing reaches the sinks unless the handler
  // writes it.
  EXPECT_TRUE(Lines().empty());

  // Null brings back the default handler and does not leave the console without one.
  Console::SetLogHandler(nullptr);
  EXPECT_EQ(Console::LogHandler(), Console::DefaultLogHandler());
}

// Four writers log 200 lines each while this thread adds and removes another sink 50 times. The
// fixture's sink stays attached throughout and so must hold all 800 lines.
TEST_F(ConsoleTest, ConcurrentWritesWhileSinksChangeLoseNoLine) {
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    // Captured by value, because t changes while the threads run.
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Console::Log("writer " + std::to_string(t));
    });
  }
  for (int i = 0; i < 50; ++i) {
    auto passing = std::make_shared<CaptureSink>();
    Console::AddSink(passing);
    Console::RemoveSink(passing);
  }
  // Joining first makes sure that every write has finished before the lines are counted.
  for (auto& writer : writers) writer.join();
  LineList lines = Lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  for (const auto& [severity, text] : lines) EXPECT_THAT(text, testing::StartsWith("writer "));
}

}  // namespace
