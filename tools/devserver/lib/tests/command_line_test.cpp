// The devserver command line: what it accepts, and loopback unless the host is given.
#include "tools/devserver/lib/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using DevServer::CommandLine;

// Everything one parse leaves behind. The exit code starts at -1, so a code that was never written
// differs from the 0 of a deliberate end.
struct Parsed {
  std::optional<DevServer::ServerOptions> options;
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Collects both streams in memory, so tests can check which of them a message went to.
Parsed Parse(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Parsed parsed;
  parsed.options = CommandLine::Parse(args, out, err, parsed.exitCode);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

TEST(CommandLine, DefaultsToLoopbackAndOnlyAnExplicitHostAllowsOthers) {
  const Parsed defaults = Parse({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->host, "127.0.0.1");
  EXPECT_EQ(defaults.options->port, 0);
  EXPECT_FALSE(defaults.options->allowNonLoopback);
  EXPECT_FALSE(defaults.options->resources);
  EXPECT_FALSE(defaults.options->versionAnswer);

  // Naming the host is what sets allowNonLoopback; no further flag is passed. The folder has to
  // exist, since a missing one is a usage error.
  const Parsed host = Parse({"--host", "0.0.0.0", "--port", "8080", "--resources", "/tmp"});
  ASSERT_TRUE(host.options);
  EXPECT_EQ(host.options->host, "0.0.0.0");
  EXPECT_TRUE(host.options->allowNonLoopback);
  EXPECT_EQ(host.options->port, 8080);
  EXPECT_EQ(host.options->resources, "/tmp");
}

// Ending early shows as empty options: code 0 with text on the output stream for a question,
// kUsage with text on the error stream for a mistake.
TEST(CommandLine, HelpAndMistakesEndBeforeServing) {
  const Parsed help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--version-answer"), std::string::npos);
  const Parsed version = Parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("devserver ", 0), 0u) << version.out;

  // One case per kind of mistake: a port above 65535, a missing rules file, a missing folder and
  // an unknown option.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--port", "70000"},
                                                {"--version-answer", "/nonexistent.json"},
                                                {"--resources", "/nonexistent"},
                                                {"--colour"}}) {
    const Parsed parsed = Parse(wrong);
    EXPECT_FALSE(parsed.options) << wrong[0];
    EXPECT_EQ(parsed.exitCode, CommandLine::kUsage) << wrong[0];
    EXPECT_FALSE(parsed.err.empty()) << wrong[0];
  }
}

}  // namespace
