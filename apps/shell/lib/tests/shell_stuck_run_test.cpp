// Runs of the shell executable on the packed sample game that cannot go on: each ends with
// lines that name what it waits for, or with the error that stopped its script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/testing/local_server.h"
#include "engine/testing/temp_folder.h"
#include "framework/testing/shell_process.h"
#include "sample_game.h"

namespace {

namespace fs = std::filesystem;
using Framework::Testing::ShellProcess;
using ShellTest::ReplaceInFile;
using ShellTest::SampleGame;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The output from the first line that starts with `start`.
std::string From(const std::string& output, const std::string& start) {
  // With nothing found, substr would throw on npos. The substitute text lets the matcher fail
  // instead and shows which line was missing.
  const std::size_t at = output.find(start);
  return at == std::string::npos ? "(no line " + start + ")" : output.substr(at);
}

TEST(ShellStuckRunTest, AnUnansweredDialogIsNamedWithItsTextsAndTheScriptThatWaitsBehindIt) {
  SampleGame game;
  // No --device is given here, unlike in the other tests of this file, and the policy dialog stays
  // open until the frames run out.
  ShellProcess shell(game.ShellArgs({"--frames", "120", "--until-quit"}));
  EXPECT_EQ(shell.Wait(), 1);
  // EndsWith on the part from this line on pins the whole list: the dialog first, then the script,
  // and nothing after them.
  EXPECT_THAT(From(shell.Output(), "shell: the app did not quit"),
              EndsWith("shell: the app did not quit within 120 frames; it is waiting for:\n"
                       "shell:   the dialog Boot/Canvas/PolicyAlert: \"Privacy policy\" \"Please "
                       "read how the farm uses your data, and agree to play.\" \"Read the "
                       "policy\" \"Refuse\" \"Agree\"\n"
                       "shell:   the script, which has not started: the boot flow has not handed "
                       "over to it\n"));
}

TEST(ShellStuckRunTest, AServerThatHoldsItsAnswerIsNamedAsSlowWorkInFlight) {
  // Declared before the server because the handler refers to it; locals are destroyed in reverse
  // order, so the gate outlives the server.
  Engine::Testing::Gate held;
  Engine::Testing::LocalServer versions;
  versions.Routes().Get("/version", [&held](const httplib::Request&, httplib::Response& response) {
    held.Pass();
    response.status = 500;
  });
  versions.Start();
  // The address is needed before the game is made, as the edit below writes it into the source
  // that then gets packed.
  const std::string url = versions.Url("/version");
  SampleGame game([&url](const fs::path& source) {
    const fs::path config = source / "config/app_config.txt";
    // The pattern takes in the quotes around the address, so the replacement has to put them back.
    // The path /version stays the same and just the server in front of it changes.
    Engine::Testing::WriteFile(
        config, std::regex_replace(Engine::Testing::ReadFile(config),
                                   std::regex(R"("http://[^"]*/version")"), "\"" + url + "\""));
  });
  // Reads of the package finish well within the guard; the held answer does not.
  ShellProcess shell(game.ShellArgs({"--device", SampleGame::Device().string(), "--hot-update",
                                     "--frame-guard", "500", "--frames", "150", "--until-quit"}));
  // The gate opens after the shell has ended, so the answer is held for the whole run. It opens
  // before the checks and before the server is destroyed, so that no request is left waiting in
  // the handler.
  const int status = shell.Wait();
  held.OpenForGood();
  EXPECT_EQ(status, 1) << shell.Output();
  // Named without its query, which carries the device's identifiers.
  const std::string request = "web request GET " + url;
  EXPECT_THAT(shell.Output(), HasSubstr("slow: " + request +
                                        " has not finished within 500 ms; frames go on without "
                                        "waiting for it\n"));
  // The same request appears twice in the output: once when it exceeds the 500 ms guard, and again
  // in this closing list, where it is marked as slow.
  const std::string waits = From(shell.Output(), "shell: the app did not quit");
  EXPECT_THAT(waits, HasSubstr("shell:   " + request + " (slow: frames no longer wait for it)\n"));
  EXPECT_THAT(waits, EndsWith("shell:   the script, which has not started: the boot flow has not "
                              "handed over to it\n"));
}

TEST(ShellStuckRunTest, AScriptWhoseStartupFailsEndsTheRunWithItsError) {
  SampleGame game([](const fs::path& source) {
    // The error becomes the first statement of Startup, ahead of the rest of its body.
    // ReplaceInFile throws if the script has no such line, so a changed sample cannot quietly run
    // without the error.
    ReplaceInFile(source / "scripts/FrameworkHotfix/AppEntry.lua", "function AppEntry.Startup()",
                  "function AppEntry.Startup()\n  error(\"the barn is on fire\")");
  });
  ShellProcess shell(game.ShellArgs(
      {"--device", SampleGame::Device().string(), "--frames", "3000", "--until-quit"}));
  EXPECT_EQ(shell.Wait(), 1);
  const std::string ending = From(shell.Output(), "shell: FrameworkHotfix.AppEntry.Startup failed");
  EXPECT_THAT(ending, HasSubstr("the barn is on fire"));
  // The frame limit would also end the run with status 1. That its message is absent shows that
  // the script's error ended the run.
  EXPECT_THAT(shell.Output(), Not(HasSubstr("did not quit")));
}

}  // namespace
