/*
 * Exercises the logging front from end to end: text sent through the static Log calls, or through
 * a DefaultLogger, is read back from a capture sink attached to the engine console. The fixture
 * attaches that sink before each test and restores the console afterwards, because the console's
 * switches and handler are static and outlive a test. The cases cover severities, formatting and
 * its failure path, level names, disabling, the console handler role, the stopwatch and type
 * registration.
 */
#include "framework/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/type_registry.h"
#include "framework/core/detail/default_logger.h"
#include "framework/core/framework_exception.h"
#include "framework/core/log_utility.h"

namespace {

using Engine::Console;
using Engine::LogSeverity;
using Engine::Value;
using Framework::Log;
using Framework::LogLevel;
using testing::HasSubstr;

using LineList = std::vector<std::pair<LogSeverity, std::string>>;

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    Console::SetStandardOutput(false);
    Console::AddSink(mCapture);
  }

  // A test may leave the console disabled or a handler installed. Without this reset the next test
  // would start in that state and see no lines, or see them routed differently.
  void TearDown() override {
    Console::RemoveSink(mCapture);
    Console::SetEnabled(true);
    Console::SetLogHandler(nullptr);
    Console::SetStandardOutput(true);
  }

  // Reduces each captured line to severity and text, so one comparison of whole lists also catches
  // missing, extra or reordered lines.
  LineList Lines() const {
    LineList lines;
    for (const auto& line : mCapture->Lines()) lines.emplace_back(line.severity, line.text);
    return lines;
  }

  std::shared_ptr<Engine::CaptureSink> mCapture = std::make_shared<Engine::CaptureSink>();
};

TEST_F(LogTest, OneTextWriteKeepsBracesAsTheyStand) {
  // The text holds a genuine "{0}" among its JSON braces, so passing it through the formatter
  // would fail or alter it.
  const std::string json = R"({"id": 3, "items": [{"n": "{0}"}]})";
  EXPECT_NO_THROW(Log::Debug(json));
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Message, json}}));
}

TEST_F(LogTest, FormattedWarnWritesAWarning) {
  // The argument list and the loose arguments must give the same line, here "3/5" twice.
  Log::Warn("{0}/{1}", std::vector<Value>{3, 5});
  Log::Warn("{0}/{1}", 3, 5);
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Warning, "3/5"}, {LogSeverity::Warning, "3/5"}}));
}

TEST_F(LogTest, EachLevelWritesAtItsSeverityInBothForms) {
  struct Row {
    std::function<void(std::string_view)> text;
    std::function<void(std::string_view, std::span<const Value>)> format;
    LogSeverity severity;
  };
  // The severity alone does not tell all levels apart: Debug and Info share Message, Error and
  // Fatal share Error.
  const std::vector<Row> rows = {
      {[](auto m) { Log::Debug(m); }, [](auto f, auto a) { Log::Debug(f, a); },
       LogSeverity::Message},
      {[](auto m) { Log::Info(m); }, [](auto f, auto a) { Log::Info(f, a); }, LogSeverity::Message},
      {[](auto m) { Log::Warn(m); }, [](auto f, auto a) { Log::Warn(f, a); }, LogSeverity::Warning},
      {[](auto m) { Log::Error(m); }, [](auto f, auto a) { Log::Error(f, a); }, LogSeverity::Error},
      {[](auto m) { Log::Fatal(m); }, [](auto f, auto a) { Log::Fatal(f, a); }, LogSeverity::Error},
  };
  const std::vector<Value> args{7};
  for (const Row& row : rows) {
    mCapture->Clear();
    row.text("{0}");
    row.format("n={0}", args);
    EXPECT_EQ(Lines(), (LineList{{row.severity, "{0}"}, {row.severity, "n=7"}}));
  }
}

TEST_F(LogTest, LevelOutsideTheFiveIsWrittenAsAnError) {
  // Casting 7 and -1 is well defined because LogLevel has a fixed underlying type, std::int32_t.
  Framework::DefaultLogger logger;
  logger.Log(static_cast<LogLevel>(7), "odd");
  logger.Log(static_cast<LogLevel>(-1), "{0}", std::vector<Value>{"odd"});
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Error, "odd"}, {LogSeverity::Error, "odd"}}));
}

TEST_F(LogTest, MalformedFormatDoesNotThrowAndWritesTheRawFormatWithAWarning) {
  EXPECT_NO_THROW(Log::Info("{0} and {1", 1));
  // The syntax is valid here, but index 3 has no argument in the empty list, which must take the
  // same failure path.
  EXPECT_NO_THROW(Log::Error("{3}", std::vector<Value>{}));
  LineList lines = Lines();
  // Each failed call leaves two lines, the raw format at its own severity and then a warning. The
  // assertion ends the test before the indexing below could run past the list.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::pair{LogSeverity::Message, std::string("{0} and {1")}));
  EXPECT_EQ(lines[1].first, LogSeverity::Warning);
  EXPECT_THAT(lines[1].second, HasSubstr("\"{0} and {1\""));
  EXPECT_EQ(lines[2], (std::pair{LogSeverity::Error, std::string("{3}")}));
  EXPECT_EQ(lines[3].first, LogSeverity::Warning);
}

TEST_F(LogTest, LevelNames) {
  const std::vector<std::pair<int, std::string>> names = {
      {0, "DEBUG"},
      {1, "INFO"},
      {2, "WARN"},
      {3, "ERROR"},
      {4, "FATAL"},
      {7, "Unknon LogLevel 7"},
      {-1, "Unknon LogLevel -1"},
  };
  for (const auto& [level, name] : names) {
    EXPECT_EQ(Framework::LogUtility::GetLogLevelName(static_cast<LogLevel>(level)), name);
  }
}

TEST_F(LogTest, DisablingSilencesLogAndDirectConsoleWrites) {
  // Both fronts share one switch: turning Log off shows in Console::Enabled(), and turning the
  // console on again shows in Log::Enabled().
  Log::SetEnabled(false);
  EXPECT_FALSE(Console::Enabled());
  Log::Error("front");
  Log::Warn("{0}", 1);
  Console::LogError("direct");
  Console::LogFormat(LogSeverity::Error, nullptr, "{0}", std::vector<Value>{1});
  EXPECT_TRUE(Lines().empty());

  Console::SetEnabled(true);
  EXPECT_TRUE(Log::Enabled());
  Log::Info("back");
  EXPECT_EQ(Lines(), (LineList{{LogSeverity::Message, "back"}}));
}

// Installed as the console's handler it defers to the default one, so nothing loops.
TEST_F(LogTest, DefaultLoggerAsConsoleHandlerForwardsToTheDefault) {
  Console::SetLogHandler(std::make_shared<Framework::DefaultLogger>());
  Console::LogFormat(LogSeverity::Warning, nullptr, "{0:D2}", std::vector<Value>{4});
  Console::LogException(Framework::FrameworkException("Double release."));
  EXPECT_EQ(Lines(),
            (LineList{{LogSeverity::Warning, "04"},
                      {LogSeverity::Error, "Framework.FrameworkException: Double release."}}));
}

TEST_F(LogTest, WatchStartsFreshAndStopsWithoutWriting) {
  Log::StartWatch();
  EXPECT_TRUE(Log::_sWatch->IsRunning());
  const auto started = Log::_sWatch->Elapsed();
  // Spins until the steady clock ticks; on a coarse clock two quick reads can be equal, and the
  // strict EXPECT_GT below would fail.
  while (Log::_sWatch->Elapsed() == started) {
  }
  Log::StopWatch("took {0} ms");
  EXPECT_FALSE(Log::_sWatch->IsRunning());
  const auto stopped = Log::_sWatch->Elapsed();
  EXPECT_GT(stopped, started);
  const auto later = std::chrono::steady_clock::now();
  // Time has to move on after the stop, or a watch still running could pass the equality check.
  while (std::chrono::steady_clock::now() == later) {
  }
  EXPECT_EQ(Log::_sWatch->Elapsed(), stopped);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LogTest, TypesAreRegisteredForScripts) {
  auto& registry = Engine::TypeRegistry::Instance();
  const Engine::TypeInfo* log = registry.Find("Framework.Log");
  ASSERT_NE(log, nullptr);
  // any_cast needs the exact stored type, a shared_ptr to ILogger; a field holding a shared_ptr to
  // DefaultLogger would throw.
  auto logger = std::any_cast<std::shared_ptr<Framework::ILogger>>(log->GetStaticField("_sLogger"));
  EXPECT_EQ(logger, Log::_sLogger);
  EXPECT_NE(std::dynamic_pointer_cast<Framework::DefaultLogger>(logger), nullptr);

  const Engine::TypeInfo* defaultLogger = registry.Find("Framework.DefaultLogger");
  ASSERT_NE(defaultLogger, nullptr);
  EXPECT_TRUE(defaultLogger->IsAssignableTo(Framework::ILogger::StaticType()));
  EXPECT_TRUE(defaultLogger->IsAssignableTo(Engine::ILogHandler::StaticType()));
  EXPECT_NE(std::dynamic_pointer_cast<Framework::DefaultLogger>(defaultLogger->CreateInstance()),
            nullptr);
  for (const char* name :
       {"Framework.ILogger", "Framework.LogUtility", "Framework.FrameworkException"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
}

}  // namespace
