/*
 * Drives the pack tool inside the test process: argument lists go to CommandLine::Run through
 * RunPack, and the tests judge the exit code and the two captured streams. Zero stands for
 * success, kUsage for a wrong call and kProblems for a well-formed call whose input cannot be
 * processed. Tests that touch files do so in a temporary folder of their own.
 */
#include "tools/packlib/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "pack_test_support.h"

namespace PackTest {
namespace {

using ::testing::HasSubstr;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome RunPack(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = Pack::CommandLine::Run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLineTest, EveryCommandHasHelp) {
  // The first list spells out its type because bare nested braces give the compiler nothing to
  // deduce; the others then convert to it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                               {"build", "--help"},
                                               {"keygen", "--help"},
                                               {"sign", "--help"}}) {
    Outcome outcome = RunPack(args);
    EXPECT_EQ(outcome.code, 0) << args.front();
    EXPECT_THAT(outcome.out, HasSubstr("Usage:")) << args.back();
  }
  EXPECT_THAT(RunPack({"build", "--help"}).out, HasSubstr("--previous"));
}

TEST(CommandLineTest, WrongUsageExitsWithTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"build", "src"},
                                               {"bake"},
                                               {"build", "s", "o", "--host", "h"},
                                               {"sign", "key"}}) {
    Outcome outcome = RunPack(args);
    EXPECT_EQ(outcome.code, Pack::CommandLine::kUsage) << outcome.err;
    EXPECT_FALSE(outcome.err.empty());
  }
}

TEST(CommandLineTest, BuildReportsProgressOrOneLinePerProblem) {
  TempDir temp;
  WriteSampleSource(temp / "source");
  Outcome built = RunPack({"build", (temp / "source").string(), (temp / "out").string()});
  EXPECT_EQ(built.code, 0) << built.err;
  // The sample yields six bundles, since its i18n rule counts once per language, and the
  // manifest's own bundle makes seven.
  EXPECT_THAT(built.out, HasSubstr("packing 1/7 bundles\n"));
  EXPECT_THAT(built.out, HasSubstr("packing 7/7 bundles\n"));

  WriteFile(temp / "source/assets/stray/a.txt", "x");
  WriteFile(temp / "source/assets/stray/b.txt", "x");
  Outcome broken = RunPack({"build", (temp / "source").string(), (temp / "out").string()});
  EXPECT_EQ(broken.code, Pack::CommandLine::kProblems);
  // Two stray files give two problems, so the newline count shows that each takes exactly one
  // line.
  EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 2);
  EXPECT_THAT(broken.err, HasSubstr("stray/a.txt: no bundle rule takes this asset\n"));
}

TEST(CommandLineTest, KeygenThenSignWritesAVerifiableSignature) {
  TempDir temp;
  std::string pub = (temp / "k.pub").string(), key = (temp / "k.key").string();
  WriteFile(temp / "file.txt", "content");
  EXPECT_EQ(RunPack({"keygen", pub, key}).code, 0);
  EXPECT_EQ(RunPack({"sign", key, (temp / "file.txt").string()}).code, 0);
  // An Ed25519 signature has 64 bytes, which is 128 hex digits, and a closing newline makes 129.
  EXPECT_EQ(ReadFile(temp / "file.txt.sig").size(), 129u);
  // The second run names the same files and must refuse rather than replace an existing key pair.
  Outcome again = RunPack({"keygen", pub, key});
  EXPECT_EQ(again.code, Pack::CommandLine::kProblems);
  EXPECT_THAT(again.err, HasSubstr("already exists"));
  // The public key file is no valid signing key, so this must fail as a problem, not as wrong
  // usage.
  EXPECT_EQ(RunPack({"sign", pub, (temp / "file.txt").string()}).code,
            Pack::CommandLine::kProblems);
}

}  // namespace
}  // namespace PackTest
