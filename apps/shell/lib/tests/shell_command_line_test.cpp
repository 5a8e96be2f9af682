// The shell run in-process on small packages whose boot scene holds a probe component: the
// command line, the unusable inputs, and how runs end.
#include "apps/shell/lib/shell_command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/shell/lib/exit_code.h"
#include "apps/shell/lib/shell_run.h"
#include "engine/app/application.h"
#include "engine/assets/png_image.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/field_registry.h"
#include "engine/scene/component_of.h"
#include "engine/testing/temp_folder.h"
#include "framework/app/build_settings.h"

namespace ShellTest {

// Counts its updates, notes the build settings it starts with, and quits the app at a frame.
class ShellProbe : public Engine::ComponentOf<ShellProbe> {
  ENGINE_OBJECT(ShellProbe)

 public:
  // Static because the scene loader makes the component and the test holds no pointer to it. The
  // count outlives the run, so it goes on growing over several runs in one test unless the test
  // sets it back to 0.
  inline static int sUpdates = 0;
  inline static bool sHotUpdate = false;

  // Left at 0 the probe does not quit the app, since the count is already 1 when it is first
  // compared.
  int QuitAtFrame = 0;

  // The name given here is the key that kScene uses for the value, so the two must change
  // together.
  static void Fields(Engine::RecordFields<ShellProbe>& fields) {
    fields.Field("QuitAtFrame", &ShellProbe::QuitAtFrame);
  }

 protected:
  // The setting is noted while the app runs because the switch from the command line is gone again
  // once Run returns.
  void Start() override { sHotUpdate = Framework::BuildSettings::Current().EnableHotUpdate; }
  void Update() override {
    // The count goes up before the comparison, so a value of 3 quits during the third update. The
    // comparison uses the shared count, so a run that should quit needs it to start from 0.
    if (++sUpdates == QuitAtFrame) Engine::Application::Current()->Quit();
  }
};

}  // namespace ShellTest

// The string is the "$type" that the boot scene names. The registration stands outside the
// namespace and therefore spells the class in full.
ENGINE_REGISTER(ShellTest::ShellProbe, "ShellTest.ShellProbe", Game, .Base<Engine::Component>())
ENGINE_FIELDS(ShellTest::ShellProbe)

namespace ShellTest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// QUIT is a placeholder that WriteBoot fills in, so this text is not valid JSON until then. The
// four objects, a parent before its children, give the order and the values that both report tests
// expect.
constexpr const char* kScene = R"([{"name": "Root",
  "components": [{"$type": "ShellTest.ShellProbe", "QuitAtFrame": QUIT}],
  "children": [{"name": "Hidden", "active": false},
               {"name": "Title", "transform": {"position": [1, 2.5, 0]},
                "components": [{"$type": "Engine.TextMesh", "text": "Barn \"North\""}]},
               {"name": "Volume", "components": [{"$type": "Engine.Slider", "value": 0.25}]}]}])";

class ShellCommandLineTest : public ::testing::Test {
 protected:
  // The probe's statics outlive the fixture, so without this reset a test would see the counts of
  // the one before it.
  void SetUp() override {
    ShellProbe::sUpdates = 0;
    ShellProbe::sHotUpdate = false;
    WriteBoot(0);
  }

  // Packs the scene into a fresh boot.bundle in place of the former one, so a test may call it
  // again between runs to change when the app quits. 0 gives an app that runs until something else
  // ends it.
  void WriteBoot(int quitAtFrame) {
    std::string scene = kScene;
    // The search minds upper and lower case, so it passes over "QuitAtFrame" and finds the
    // placeholder. With 3 the component reads "QuitAtFrame": 3.
    scene.replace(scene.find("QUIT"), 4, std::to_string(quitAtFrame));
    Engine::BundleWriter writer;
    ASSERT_TRUE(writer.Add("boot.scene", scene).Ok());
    // Does nothing when the folder is there, and makes it again after a case that removed the
    // whole package.
    std::filesystem::create_directories(package);
    ASSERT_TRUE(writer.WriteTo(package / "boot.bundle").Ok());
  }

  // Both streams are emptied first, so what a test reads afterwards comes from its latest run
  // alone.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Shell::ShellCommandLine::Run(args, out, err);
  }
  // Puts the two required folders in front of the options under test, so those tests list just
  // what matters to them.
  int RunOn(std::vector<std::string> extra) {
    std::vector<std::string> args{"--package", package.string(), "--data", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }

  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order of their declaration.
  Engine::Testing::TempFolder temp;
  std::filesystem::path package = temp / "package";
  // The fixture does not create this folder, so a first run begins without one.
  std::filesystem::path data = temp / "data";
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ShellCommandLineTest, WrongCommandLinesExitWithTwo) {
  // The expected code is kExitUsage, not the kExitProblems of a missing package, so these lines
  // must be refused before the folders "p" and "d" are looked at. For example "frame.png" has no
  // frame number, "0:frame.png" names frame 0 and "3:" has no file.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", "3"},
      {"--package", "p"},
      {"--package", "p", "--data", "d", "--frames", "0"},
      {"--package", "p", "--data", "d", "--frames", "3", "--seconds", "1"},
      {"--package", "p", "--data", "d", "--fps", "0"},
      {"--package", "p", "--data", "d", "--frame-guard", "-1"},
      {"--package", "p", "--data", "d", "--fly"},
      {"--package", "p", "--data", "d", "--sdk-log", "sdk.jsonl"},
      {"--package", "p", "--data", "d", "--snapshot", "frame.png"},
      {"--package", "p", "--data", "d", "--snapshot", "0:frame.png"},
      {"--package", "p", "--data", "d", "--snapshot", "3:"},
      {"--package", "p", "--data", "d", "--snapshot-every", "0", "pictures"},
      {"--package", "p", "--data", "d", "--snapshot-every", "2"},
      {"--package", "p", "--data", "d", "--window", "--frames", "3"},
      {"--package", "p", "--data", "d", "--window-shot", "3:window.png"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), Shell::kExitUsage) << args.back();
    EXPECT_FALSE(err.str().empty()) << args.back();
  }
}

TEST_F(ShellCommandLineTest, HelpExplainsHowFramesAndRepliesMeet) {
  EXPECT_EQ(Run({"--help"}), Shell::kExitOk);
  EXPECT_THAT(out.str(), HasSubstr("--until-quit"));
  EXPECT_THAT(out.str(), HasSubstr("the same frames"));
  EXPECT_THAT(out.str(), HasSubstr("--package DIR|ZIP REQUIRED"));
  // Run clears the help text first, so the check for the leading "shell " sees the version output
  // alone.
  EXPECT_EQ(Run({"--version"}), Shell::kExitOk);
  EXPECT_THAT(out.str(), StartsWith("shell "));
}

TEST_F(ShellCommandLineTest, UnusableInputsExitWithOneAndOneLine) {
  struct Case {
    const char* label;
    // Damages a package that was sound until then. It works on the fixture's own folders through
    // references, so the loop has to restore them before the next case.
    std::function<void()> spoil;
    std::vector<std::string> extra;
    const char* message;
  };
  const Case cases[] = {
      {"no package", [&] { std::filesystem::remove_all(package); }, {}, "cannot start the app"},
      {"data folder is a file",
       [&] { Engine::Testing::WriteFile(data, "x"); },
       {},
       "cannot start the app"},
      {"no boot bundle",
       [&] { std::filesystem::remove(package / "boot.bundle"); },
       {},
       "boot.bundle"},
      {"boot bundle not a zip",
       [&] { Engine::Testing::WriteFile(package / "boot.bundle", "not a zip"); },
       {},
       "boot.bundle cannot be opened as a bundle"},
      {"no boot scene",
       [&] {
         // This bundle opens without trouble but has no boot.scene, which sets the case apart from
         // the missing and the unreadable bundle above.
         Engine::BundleWriter writer;
         ASSERT_TRUE(writer.Add("other.scene", "[]").Ok());
         ASSERT_TRUE(writer.WriteTo(package / "boot.bundle").Ok());
       },
       {},
       "holds no scene \"boot\""},
      {"bad build settings",
       [&] { Engine::Testing::WriteFile(package / "config/build_settings.txt", "{\"Nope\": 1}"); },
       {},
       "config/build_settings.txt cannot be used"},
      {"missing profile", [] {}, {"--device", "/nonexistent/phone.json"}, "no such file"},
      {"bad profile",
       [&] { Engine::Testing::WriteFile(temp / "phone.json", R"({"input": [{"key": "Fn"}]})"); },
       {"--device", (temp / "phone.json").string()},
       "unknown key 'Fn'"},
      {"bad services",
       [&] { Engine::Testing::WriteFile(temp / "phone.json", R"({"services": {"ads": 1}})"); },
       {"--device", (temp / "phone.json").string()},
       "services: ads: expected an object"},
      {"SDK log cannot be written",
       [&] { Engine::Testing::WriteFile(temp / "phone.json", "{}"); },
       {"--device", (temp / "phone.json").string(), "--sdk-log", (temp / "no/sdk.jsonl").string()},
       "cannot write the SDK log"},
  };
  for (const Case& c : cases) {
    // Undoes what the previous case spoiled: the bundle or the whole package, the build settings,
    // and a data folder that had become a file. phone.json may stay, as the cases that read it
    // write it anew.
    WriteBoot(0);
    std::filesystem::remove_all(package / "config");
    std::filesystem::remove_all(data);
    c.spoil();
    EXPECT_EQ(RunOn(c.extra), Shell::kExitProblems) << c.label;
    const std::string problem = err.str();
    EXPECT_THAT(problem, StartsWith("shell: ")) << c.label;
    EXPECT_THAT(problem, HasSubstr(c.message)) << c.label;
    // One newline means that the problem is told in a single finished line, with no second message
    // after it.
    EXPECT_EQ(std::count(problem.begin(), problem.end(), '\n'), 1) << c.label << problem;
  }
}

TEST_F(ShellCommandLineTest, SnapshotsArePicturesOfTheirFramesAtTheScreenSize) {
  const std::filesystem::path every = temp / "every";
  // Both options act in one run of 5 frames: the first asks for frame 3, the second for multiples
  // of 2, which gives frames 2 and 4 because 6 lies past the end.
  ASSERT_EQ(RunOn({"--frames", "5", "--snapshot", "3:" + (temp / "three.png").string(),
                   "--snapshot-every", "2", every.string()}),
            Shell::kExitOk)
      << err.str();
  const std::vector<std::filesystem::path> written = {
      temp / "three.png", every / "frame_000002.png", every / "frame_000004.png"};
  for (const std::filesystem::path& file : written) {
    const std::string bytes = Engine::Testing::ReadFile(file);
    const std::optional<Engine::PngImage> picture = Engine::PngImage::Decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, nullptr);
    ASSERT_TRUE(picture) << file;
    EXPECT_EQ(picture->width, 1280u) << file;  // the desktop device's screen
    EXPECT_EQ(picture->height, 720u) << file;
  }
  // Frame 3 was asked for by --snapshot and goes to three.png; it must not turn up in the folder
  // of the periodic pictures as well.
  EXPECT_FALSE(std::filesystem::exists(every / "frame_000003.png"));

  // The picture of frame 2 has no folder to go to, so the run must stop there and not go on to
  // frame 5.
  EXPECT_EQ(RunOn({"--frames", "5", "--snapshot", "2:" + (temp / "no/such/folder.png").string()}),
            Shell::kExitProblems);
  EXPECT_THAT(err.str(), HasSubstr("shell: cannot write the picture "));
  EXPECT_THAT(err.str(), HasSubstr("shell: stopped after 2 frames: a picture could not be written"));
}

TEST_F(ShellCommandLineTest, AWindowWithoutADisplayEndsTheRunWithOneLine) {
  const char* const names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // The value is copied before unsetenv, which may make the pointer from getenv useless. An
    // empty optional records that the variable was not set at all.
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  // A failing EXPECT lets the test go on, so the variables are still restored below; an ASSERT
  // here would leave the later tests of this process without a display. The limit is in seconds
  // because --window refuses --frames.
  EXPECT_EQ(RunOn({"--window", "--seconds", "1"}), Shell::kExitProblems);
  const std::string problem = err.str();
  EXPECT_THAT(problem, StartsWith("shell: --window needs a display"));
  EXPECT_EQ(std::count(problem.begin(), problem.end(), '\n'), 1) << problem;
  for (const auto& [name, value] : saved) {
    // Variables that were not set before stay unset.
    if (value) setenv(name.c_str(), value->c_str(), 1);
  }
}

TEST_F(ShellCommandLineTest, FramesRunWithoutTheClockAndEndWithAReport) {
  EXPECT_EQ(RunOn({"--frames", "5", "--report"}), Shell::kExitOk) << err.str();
  EXPECT_EQ(ShellProbe::sUpdates, 5);
  EXPECT_THAT(out.str(), HasSubstr("shell: ran 5 frames\n"));
  // Parents come before their children, quotes inside a text are escaped, and an object without a
  // text or a value ends after its position.
  EXPECT_THAT(out.str(), HasSubstr("report: active   Root at (0, 0, 0)\n"
                                   "report: inactive Root/Hidden at (0, 0, 0)\n"
                                   "report: active   Root/Title at (1, 2.5, 0) text \"Barn "
                                   "\\\"North\\\"\"\n"
                                   "report: active   Root/Volume at (0, 0, 0) value 0.25\n"));
  // The application is gone by the time Run returns, which lets one test start several runs in the
  // same process.
  EXPECT_EQ(Engine::Application::Current(), nullptr);
}

TEST_F(ShellCommandLineTest, TheJsonReportHoldsTheSameForTools) {
  const fs::path file = temp / "report.json";
  EXPECT_EQ(RunOn({"--frames", "3", "--report-json", file.string()}), Shell::kExitOk) << err.str();
  const auto json = nlohmann::json::parse(Engine::Testing::ReadFile(file));
  EXPECT_EQ(json["frames"], 3);
  const auto& objects = json["objects"];
  // The indexes below follow the order of the scene: 0 Root, 1 Hidden, 2 Title, 3 Volume.
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0]["path"], "Root");
  EXPECT_EQ(objects[0]["scene"], "boot");
  EXPECT_EQ(objects[1]["active"], false);
  EXPECT_EQ(objects[2]["position"], nlohmann::json::array({1, 2.5, 0}));
  EXPECT_EQ(objects[2]["text"], "Barn \"North\"");
  EXPECT_EQ(objects[3]["value"], 0.25);
  // A property that an object lacks is left out, not written as an empty text or null.
  EXPECT_FALSE(objects[0].contains("text"));

  // A folder that is not there is told before the run, not after it.
  EXPECT_EQ(RunOn({"--frames", "3", "--report-json", (temp / "no/such/report.json").string()}),
            Shell::kExitProblems);
  EXPECT_THAT(err.str(), HasSubstr("there is no folder"));
  // Still the 3 updates of the first run. Had the refused run played its frames, the count would
  // be 6.
  EXPECT_EQ(ShellProbe::sUpdates, 3);
}

TEST_F(ShellCommandLineTest, UntilQuitEndsWhenTheAppQuitsAndFailsAtItsLimit) {
  WriteBoot(3);
  EXPECT_EQ(RunOn({"--frames", "50", "--until-quit"}), Shell::kExitOk) << err.str();
  EXPECT_EQ(ShellProbe::sUpdates, 3);
  EXPECT_THAT(out.str(), HasSubstr("shell: the app quit after 3 frames"));

  // The same test runs a second app, so the count is set back by hand; SetUp runs once per test.
  ShellProbe::sUpdates = 0;
  WriteBoot(0);
  EXPECT_EQ(RunOn({"--frames", "4", "--until-quit"}), Shell::kExitProblems);
  // The whole error text is compared, so an additional line would fail the test too. This package
  // has a boot scene but no script, which is why the script is what the run waits for.
  EXPECT_EQ(err.str(),
            "shell: the app did not quit within 4 frames; it is waiting for:\n"
            "shell:   the script, which has not started: the boot flow has not handed over to "
            "it\n");
}

TEST_F(ShellCommandLineTest, ARunThatStaysQuietSaysWhatItWaitsForOnce) {
  // The button does not exist, and its limit of 5000 frames is longer than the run, so the step
  // keeps waiting and does not fail.
  Engine::Testing::WriteFile(temp / "phone.json",
                             R"({"input": [{"tap": "Root/Button", "within": 5000}]})");
  // Twice the quiet time at 30 frames per second: with the 30 s of the expected message, 30 * 30 *
  // 2 = 1800 frames. The second half gives a repeated message room to appear.
  const int frames = static_cast<int>(Shell::ShellRun::kQuietSeconds * 30) * 2;
  EXPECT_EQ(RunOn({"--frames", std::to_string(frames), "--device", (temp / "phone.json").string()}),
            Shell::kExitOk)
      << err.str();
  const std::string told =
      "shell: nothing has happened for 30 s; the run is waiting for:\n"
      "shell:   scripted input step 0, tap \"Root/Button\": not ready since frame 1: there is no "
      "such object\n";
  EXPECT_THAT(out.str(), HasSubstr(told));
  // The first and the last find agree when the message occurs once. They would also agree if it
  // were missing, so the check above is needed as well.
  EXPECT_EQ(out.str().find(told), out.str().rfind(told));
}

TEST_F(ShellCommandLineTest, TheRealClockRunsUntilTheAppQuits) {
  WriteBoot(2);
  // Without --frames or --seconds the app's own quit has to end this run. At 100000 frames per
  // second a frame is due after 10 microseconds, so the test hardly waits.
  EXPECT_EQ(RunOn({"--fps", "100000"}), Shell::kExitOk) << err.str();
  EXPECT_EQ(ShellProbe::sUpdates, 2);
}

TEST_F(ShellCommandLineTest, HotUpdateFlagTurnsTheSwitchOnForThisRunOnly) {
  Engine::Testing::WriteFile(package / "config/build_settings.txt",
                             R"({"EnableHotUpdate": false})");
  EXPECT_EQ(RunOn({"--frames", "1"}), Shell::kExitOk) << err.str();
  EXPECT_FALSE(ShellProbe::sHotUpdate);
  EXPECT_EQ(RunOn({"--frames", "1", "--hot-update"}), Shell::kExitOk) << err.str();
  EXPECT_TRUE(ShellProbe::sHotUpdate);
  // The flag must not leave its mark on the process: after the run the setting is false again, as
  // the package says.
  EXPECT_FALSE(Framework::BuildSettings::Current().EnableHotUpdate);
}

TEST_F(ShellCommandLineTest, AFailedScriptedInputStepEndsTheRun) {
  Engine::Testing::WriteFile(temp / "phone.json",
                             R"({"input": [{"tap": "Root/Button", "within": 3}]})");
  EXPECT_EQ(RunOn({"--frames", "100", "--device", (temp / "phone.json").string()}),
            Shell::kExitProblems);
  // The step may wait 3 frames, so the run ends after the third update, far from its limit of 100,
  // and fails even without --until-quit.
  EXPECT_EQ(ShellProbe::sUpdates, 3);
  EXPECT_EQ(err.str(),
            "shell: scripted input step 0, tap \"Root/Button\": not ready within 3 frames: "
            "there is no such object\n");
}

}  // namespace
}  // namespace ShellTest
