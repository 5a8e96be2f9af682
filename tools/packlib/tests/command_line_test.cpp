/*
 * Drives the `pack` command line in process and checks exit codes, printed text and the files left
 * on disk. RunPack passes the arguments to CommandLine::Run with two string streams and returns
 * what came out as an Outcome. Tests that touch files work in a TempDir of their own, and several
 * chain commands, such as new then build or keygen then sign, because the second needs what the
 * first wrote.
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

// The arguments start at the command; there is no program name in front as there would be in argv.
Outcome RunPack(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = Pack::CommandLine::Run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLineTest, EveryCommandHasHelp) {
  // The first entry spells out its type because the loop cannot deduce one from nested brace lists
  // alone.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                               {"build", "--help"},
                                               {"new", "--help"},
                                               {"keygen", "--help"},
                                               {"sign", "--help"},
                                               {"waypoints", "--help"}}) {
    Outcome outcome = RunPack(args);
    EXPECT_EQ(outcome.code, 0) << args.front();
    // Requested help belongs on the output stream; the error stream is for wrong usage and
    // problems.
    EXPECT_THAT(outcome.out, HasSubstr("Usage:")) << args.back();
  }
  EXPECT_THAT(RunPack({"build", "--help"}).out, HasSubstr("--previous"));
  EXPECT_THAT(RunPack({"build", "--help"}).out, HasSubstr("SOURCE DIR REQUIRED"));
  const Outcome version = RunPack({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_THAT(version.out, ::testing::StartsWith("pack "));
}

// kUsage marks a command line that cannot be run: no command at all, an unknown one, or a missing
// argument. kProblems is for a well-formed command whose work failed, so scripts can tell the two
// apart.
TEST(CommandLineTest, WrongUsageExitsWithTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"build", "src"},
                                               {"bake"},
                                               {"build", "s", "o", "--host", "h"},
                                               {"sign", "key"}}) {
    Outcome outcome = RunPack(args);
    // The message shows outcome.err and not args.front(), since the first case has no arguments.
    EXPECT_EQ(outcome.code, Pack::CommandLine::kUsage) << outcome.err;
    EXPECT_FALSE(outcome.err.empty());
  }
}

TEST(CommandLineTest, BuildReportsProgressOrOneLinePerProblem) {
  TempDir temp;
  WriteSampleSource(temp / "source");
  Outcome built = RunPack({"build", (temp / "source").string(), (temp / "out").string()});
  EXPECT_EQ(built.code, 0) << built.err;
  // The sample's five rules give six bundles, as the {lang} rule makes one each for en and zhs.
  // The seventh comes from no rule; the bundle rules reserve a name for the manifest's own bundle.
  EXPECT_THAT(built.out, HasSubstr("packing 1/7 bundles\n"));
  EXPECT_THAT(built.out, HasSubstr("packing 7/7 bundles\n"));

  // No rule in the sample takes the stray folder, so each of these two files is a problem.
  WriteFile(temp / "source/assets/stray/a.txt", "x");
  WriteFile(temp / "source/assets/stray/b.txt", "x");
  Outcome broken = RunPack({"build", (temp / "source").string(), (temp / "out").string()});
  EXPECT_EQ(broken.code, Pack::CommandLine::kProblems);
  // Two lines for two stray files: the build goes on after the first problem and reports the other
  // too.
  EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 2);
  EXPECT_THAT(broken.err, HasSubstr("stray/a.txt: no bundle rule takes this asset\n"));
}

TEST(CommandLineTest, NewWritesASourceThatBuildsAndNamesTheGame) {
  TempDir temp;
  // Only "empty" is created beforehand, so the loop covers a target that does not exist yet as
  // well as an existing empty folder.
  std::filesystem::create_directory(temp / "empty");
  for (const std::string folder : {"fresh", "empty"}) {
    // The trailing slash matters: a path that ends in one has an empty filename(), yet the AppId
    // must still be the folder's name.
    Outcome created = RunPack({"new", (temp / folder).string() + "/"});
    EXPECT_EQ(created.code, 0) << created.err;
    EXPECT_THAT(ReadFile(temp / folder / "config/app_config.txt"),
                HasSubstr("\"AppId\": \"" + folder + "\""));
    // Both passes build into the same output folder, so the second must succeed over what the
    // first left there.
    Outcome built = RunPack({"build", (temp / folder).string(), (temp / "out").string()});
    EXPECT_EQ(built.code, 0) << built.err;
  }
  ASSERT_EQ(RunPack({"new", (temp / "named").string(), "--name", "9-lives"}).code, 0);
  // A part of a package identifier may neither start with a digit nor hold a hyphen, so "9-lives"
  // becomes "game_9_lives" here, while the greeting below keeps the name as typed.
  EXPECT_THAT(ReadFile(temp / "named/device.json"), HasSubstr("\"com.example.game_9_lives\""));
  EXPECT_THAT(ReadFile(temp / "named/scripts/FrameworkHotfix/AppEntry.lua"),
              HasSubstr("hello from 9-lives"));
}

TEST(CommandLineTest, NewRefusesAFolderInUseAndNamesThatDoNotFit) {
  TempDir temp;
  WriteFile(temp / "used/notes.txt", "mine");
  WriteFile(temp / "file", "x");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The first two cases fail on the target, the rest on the name. 65 letters is one more than the
  // limit of 64.
  const Case cases[] = {
      {{"new", (temp / "used").string()}, "used: is not empty; not replaced"},
      {{"new", (temp / "file").string()}, "file: exists and is not a folder"},
      {{"new", (temp / "quoted").string(), "--name", "a\"b"}, "may hold letters, digits"},
      {{"new", (temp / "dotted").string(), "--name", ".hidden"}, "must start with"},
      {{"new", (temp / "long").string(), "--name", std::string(65, 'a')}, "longer than 64"},
  };
  for (const Case& c : cases) {
    Outcome refused = RunPack(c.args);
    EXPECT_EQ(refused.code, Pack::CommandLine::kProblems) << c.message;
    EXPECT_THAT(refused.err, HasSubstr(c.message));
  }
  // One file means notes.txt is still alone in the folder: a refusal adds nothing beside it.
  EXPECT_EQ(ReadTree(temp / "used").size(), 1u);
  EXPECT_EQ(ReadFile(temp / "file"), "x");
  for (const char* folder : {"quoted", "dotted", "long"}) {
    EXPECT_FALSE(std::filesystem::exists(temp / folder)) << folder;
  }
  // The two entries are "used" and "file". The iterator does not descend, and {} is its end.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 2)
      << "no staging folder is left beside the targets";
}

TEST(CommandLineTest, KeygenThenSignWritesAVerifiableSignature) {
  TempDir temp;
  std::string pub = (temp / "k.pub").string(), key = (temp / "k.key").string();
  WriteFile(temp / "file.txt", "content");
  EXPECT_EQ(RunPack({"keygen", pub, key}).code, 0);
  EXPECT_EQ(RunPack({"sign", key, (temp / "file.txt").string()}).code, 0);
  EXPECT_EQ(ReadFile(temp / "file.txt.sig").size(), 129u);
  // The key pair exists from the first call, and a second keygen must refuse it rather than
  // replace keys already in use.
  Outcome again = RunPack({"keygen", pub, key});
  EXPECT_EQ(again.code, Pack::CommandLine::kProblems);
  EXPECT_THAT(again.err, HasSubstr("already exists"));
  // Signing needs the private key, so the public one in its place is reported as a problem.
  EXPECT_EQ(RunPack({"sign", pub, (temp / "file.txt").string()}).code,
            Pack::CommandLine::kProblems);
}


// TargetIndex counts from 0 while the Ids here start at 1. Waypoints 0 and 1 lead to each other;
// waypoint 1 also names index 9, which three waypoints do not have, and nothing leads to waypoint
// 2. That makes two warnings and two connections that can be drawn.
constexpr const char* kGraphWithFaults = R"({"$type": "Game.WayPointData", "MapName": "farm",
  "WayPoints": [
    {"Id": 1, "Pos": [0, 0, 0], "Connections": [{"TargetIndex": 1, "Cost": 5}]},
    {"Id": 2, "Pos": [5, 0, 3], "Connections": [{"TargetIndex": 0, "Cost": 5}, {"TargetIndex": 9}]},
    {"Id": 3, "Pos": [9, 0, -2]}]})";

TEST(CommandLineTest, BuildWarnsOfAuthoringFaultsAndPacksAllTheSame) {
  TempDir temp;
  WriteSampleSource(temp / "source");
  // The graph goes under hero/ because the hero.bundle rule takes that folder; in a folder without
  // a rule the build would fail for another reason.
  WriteFile(temp / "source/assets/hero/map.sco", kGraphWithFaults);
  Outcome built = RunPack({"build", (temp / "source").string(), (temp / "out").string()});
  EXPECT_EQ(built.code, 0) << built.err;
  EXPECT_THAT(built.err, HasSubstr("source/assets/hero/map.sco: waypoint 1 (Id 2): "
                                   "Connections[1].TargetIndex 9 is not a waypoint index"));
  EXPECT_THAT(built.err, HasSubstr("waypoint 2 (Id 3) is unreachable"));
}

TEST(CommandLineTest, WaypointsChecksAGraphAndDrawsIt) {
  TempDir temp;
  WriteFile(temp / "map.sco", kGraphWithFaults);
  std::string svg = (temp / "map.svg").string();
  Outcome drawn = RunPack({"waypoints", (temp / "map.sco").string(), "--svg", svg});
  EXPECT_EQ(drawn.code, 0) << drawn.err;
  EXPECT_EQ(std::count(drawn.err.begin(), drawn.err.end(), '\n'), 2) << drawn.err;
  std::string picture = ReadFile(temp / "map.svg");
  EXPECT_THAT(picture, HasSubstr("<title>farm</title>"));
  // The five lines taken off are the svg start tag, the title, the defs, the background and the
  // end tag. The remaining 8 are 2 connections plus 3 waypoints with 2 lines each, so the count
  // relies on the drawing ending each element with a line break.
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '\n') - 5, 2 + 3 * 2)
      << "two drawn connections, a dot and a label per waypoint";
  EXPECT_THAT(picture, HasSubstr("fill=\"#d22\"")) << "the unreachable waypoint is red";

  WriteFile(temp / "bad.sco", R"({"$type": "Game.WayPointData", "WayPoints": [{"Pos": "x"}]})");
  Outcome bad = RunPack({"waypoints", (temp / "bad.sco").string()});
  EXPECT_EQ(bad.code, Pack::CommandLine::kProblems);
  EXPECT_THAT(bad.err, HasSubstr("/WayPoints/0/Pos"));
  // This is a record of another type, refused for what it is and not for a field that cannot be
  // read.
  WriteFile(temp / "other.sco", R"({"$type": "Game.PackSettings"})");
  EXPECT_THAT(RunPack({"waypoints", (temp / "other.sco").string()}).err,
              HasSubstr("not a Game.WayPointData"));
}

}  // namespace
}  // namespace PackTest
